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
        if (c >= u'0' && c <= u'9')
            kept.append(c);
        else if (c == u'+' && kept.isEmpty())
            kept.append(c);
    }
    // A "+" alone is no number.
    return kept == QStringLiteral("+") ? QString() : kept;
}

namespace {

// The standard forms (RFC 5724, RFC 3966): the number is the path, so a "+" stays valid.
QUrl numberUrl(const QString &scheme, const QString &number)
{
    const QString dialled = dialableNumber(number);
    return dialled.isEmpty() ? QUrl() : QUrl(scheme + u':' + dialled);
}

} // namespace

QUrl smsUrl(const QString &number)
{
    return numberUrl(QStringLiteral("sms"), number);
}

QUrl telUrl(const QString &number)
{
    return numberUrl(QStringLiteral("tel"), number);
}

} // namespace SystemUrls
