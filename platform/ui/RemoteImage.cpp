#include "platform/ui/RemoteImage.h"

#include <QAbstractButton>
#include <QCache>
#include <QCoreApplication>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QPointer>
#include <QStandardPaths>

namespace {

constexpr int kMemoryCost = 64;
const char *const kWantedProperty = "remoteImageUrl";

QCache<QUrl, QPixmap> &memory()
{
    static QCache<QUrl, QPixmap> cache(kMemoryCost);
    return cache;
}

bool isFetchable(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
           && !url.host().isEmpty();
}

void load(QWidget *view, const QUrl &url, const QPixmap &placeholder, std::function<void(const QPixmap &)> show)
{
    view->setProperty(kWantedProperty, url);
    if (QPixmap *cached = memory().object(url)) {
        show(*cached);
        return;
    }
    show(placeholder);
    if (!isFetchable(url))
        return;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
    QNetworkReply *reply = RemoteImage::network()->get(request);
    QPointer<QWidget> target(view);
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, target, url, show = std::move(show)] {
        reply->deleteLater();
        QPixmap picture;
        if (reply->error() != QNetworkReply::NoError || !picture.loadFromData(reply->readAll()))
            return;
        memory().insert(url, new QPixmap(picture));
        if (target && target->property(kWantedProperty).toUrl() == url)
            show(picture);
    });
}

} // namespace

namespace RemoteImage {

QNetworkAccessManager *network()
{
    static QPointer<QNetworkAccessManager> manager;
    if (!manager) {
        manager = new QNetworkAccessManager(QCoreApplication::instance());
        auto *disk = new QNetworkDiskCache(manager);
        disk->setCacheDirectory(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)
                                + QStringLiteral("/images"));
        manager->setCache(disk);
    }
    return manager;
}

void setImage(QLabel *label, const QUrl &url, const QPixmap &placeholder)
{
    QPointer<QLabel> target(label);
    load(label, url, placeholder, [target](const QPixmap &picture) {
        if (target)
            target->setPixmap(picture);
    });
}

void setButtonImage(QAbstractButton *button, const QUrl &url, const QPixmap &placeholder)
{
    QPointer<QAbstractButton> target(button);
    load(button, url, placeholder, [target](const QPixmap &picture) {
        if (target)
            target->setIcon(QIcon(picture));
    });
}

} // namespace RemoteImage
