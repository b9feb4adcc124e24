#include "core/ui/SystemUrls.h"

#include "platform/ui/WebSurface.h"

namespace SystemUrls {

bool isWebAddress(const QUrl &url)
{
    return WebSurface::isAllowedUrl(url);
}

QString dialableNumber(const QString &number)
{
    QString kept;
    for (QChar c : number) {
        if ((c >= u'0' && c <= u'9') || c == u'+')
            kept.append(c);
    }
    return kept;
}

QUrl smsUrl(const QString &number)
{
    // The standard forms (RFC 5724, RFC 3966): the number is the path, so a "+" stays valid.
    return QUrl(QStringLiteral("sms:%1").arg(dialableNumber(number)));
}

QUrl telUrl(const QString &number)
{
    return QUrl(QStringLiteral("tel:%1").arg(dialableNumber(number)));
}

} // namespace SystemUrls
