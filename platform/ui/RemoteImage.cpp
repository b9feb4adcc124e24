#include "platform/ui/RemoteImage.h"

#include <QCache>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>

namespace {

constexpr const char *kUrlProperty = "remoteImageUrl";
constexpr int kCacheCost = 64 * 1024 * 1024;

QNetworkAccessManager *network()
{
    static auto *manager = new QNetworkAccessManager;
    return manager;
}

QCache<QUrl, QPixmap> &cache()
{
    static QCache<QUrl, QPixmap> pictures(kCacheCost);
    return pictures;
}

} // namespace

namespace RemoteImage {

void setImageWithURL_placeholderImage(QLabel *label, const QUrl &url, const QPixmap &placeholder)
{
    if (!label)
        return;
    label->setProperty(kUrlProperty, url);
    if (const QPixmap *cached = url.isValid() ? cache().object(url) : nullptr) {
        label->setPixmap(*cached);
        return;
    }
    label->setPixmap(placeholder);
    if (!url.isValid() || url.isRelative())
        return;
    QNetworkReply *reply = network()->get(QNetworkRequest(url));
    QPointer<QLabel> target(label);
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, target, url] {
        reply->deleteLater();
        QPixmap picture;
        if (reply->error() != QNetworkReply::NoError || !picture.loadFromData(reply->readAll()))
            return;
        cache().insert(url, new QPixmap(picture), int(picture.width() * picture.height() * 4));
        if (target && target->property(kUrlProperty).toUrl() == url)
            target->setPixmap(picture);
    });
}

} // namespace RemoteImage
