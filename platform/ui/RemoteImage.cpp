/*
 * Loads pictures for labels and buttons through a single lazily made network client with a disk
 * cache, and keeps decoded pictures in an in-process cache weighed in kilobytes. load() records
 * the wanted address on the widget as a dynamic property; a reply's picture is shown, and the
 * completion told, only if the widget still exists and still wants that address. Cache hits and
 * refused addresses are answered before load() returns. The size limit is enforced by aborting the
 * reply as the body arrives.
 */
#include "platform/ui/RemoteImage.h"

#include "platform/ui/WebSurface.h"

#include <QAbstractButton>
#include <QCache>
#include <QCoreApplication>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QPointer>
#include <QStandardPaths>

#include <algorithm>

namespace {

// Pictures are kept by their size in kilobytes: a few screens of banners and faces.
constexpr int kMemoryCostKb = 16 * 1024;
const char *const kWantedProperty = "remoteImageUrl";

QCache<QUrl, QPixmap> &memory()
{
    // Made on first use; the total cost is kMemoryCostKb, about 16 MB of 4-byte pixels.
    static QCache<QUrl, QPixmap> cache(kMemoryCostKb);
    return cache;
}

int costKb(const QPixmap &pixmap)
{
    // For example, 200×200 gives 160000 bytes, or 156 KB; a tiny picture still costs 1, so every
    // entry counts against the limit.
    return std::max(1, int(qint64(pixmap.width()) * pixmap.height() * 4 / 1024));
}

void load(QWidget *view, const QUrl &url, const QPixmap &placeholder, std::function<void(const QPixmap &)> show,
          RemoteImage::Completion done)
{
    // Set before anything else, so the most recent call for a view always decides which address it
    // wants.
    view->setProperty(kWantedProperty, url);
    if (QPixmap *cached = memory().object(url)) {
        // The cache owns its pixmap; show receives it by reference and runs synchronously, before
        // load returns.
        show(*cached);
        if (done)
            done(true);
        return;
    }
    // The placeholder is shown for refused addresses too, and done(false) is then told at once.
    show(placeholder);
    if (!WebSurface::isAllowedUrl(url)) {
        if (done)
            done(false);
        return;
    }
    QNetworkRequest request(url);
    // PreferCache uses a disk-cache entry when one exists, even a stale one, instead of asking the
    // server.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
    QNetworkReply *reply = RemoteImage::network()->get(request);
    // Checked as the body arrives and against its announced length; aborting ends the reply
    // with an error, so the picture never arrives.
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
        if (received > RemoteImage::kMaxPictureBytes || total > RemoteImage::kMaxPictureBytes)
            reply->abort();
    });
    QPointer<QWidget> target(view);
    QObject::connect(
        reply, &QNetworkReply::finished, reply, [reply, target, url, show = std::move(show), done = std::move(done)] {
            // Deferred, so the reply stays valid for the rest of this handler.
            reply->deleteLater();
            QPixmap picture;
            const bool arrived = reply->error() == QNetworkReply::NoError && picture.loadFromData(reply->readAll());
            // Cached even when the view no longer wants it, so a later request for the same
            // address is answered from memory.
            if (arrived)
                memory().insert(url, new QPixmap(picture), costKb(picture));
            // A destroyed view, or one that has since asked for another address, gets neither the
            // picture nor the completion.
            if (!target || target->property(kWantedProperty).toUrl() != url)
                return;
            // On failure the placeholder stays, but done still learns that nothing arrived.
            if (arrived)
                show(picture);
            if (done)
                done(arrived);
        });
}

} // namespace

namespace RemoteImage {

QNetworkAccessManager *network()
{
    // A guard, so a manager destroyed with the application is made again if asked for later.
    static QPointer<QNetworkAccessManager> manager;
    if (!manager) {
        manager = new QNetworkAccessManager(QCoreApplication::instance());
        manager->setTransferTimeout();
        auto *disk = new QNetworkDiskCache(manager);
        disk->setCacheDirectory(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)
                                + QStringLiteral("/images"));
        manager->setCache(disk);
    }
    return manager;
}

void setImage(QLabel *label, const QUrl &url, const QPixmap &placeholder, Completion done)
{
    // Guarded, because show may run after the reply arrives, by which time the label may be gone.
    QPointer<QLabel> target(label);
    load(
        label, url, placeholder,
        [target](const QPixmap &picture) {
            if (target)
                target->setPixmap(picture);
        },
        std::move(done));
}

void setButtonImage(QAbstractButton *button, const QUrl &url, const QPixmap &placeholder, Completion done)
{
    QPointer<QAbstractButton> target(button);
    load(
        button, url, placeholder,
        [target](const QPixmap &picture) {
            if (target)
                target->setIcon(QIcon(picture));
        },
        std::move(done));
}

} // namespace RemoteImage
