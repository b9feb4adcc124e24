/*
 * Acts as a single shared loader with its own network client, a 50 MB disk cache and a memory
 * cache weighed in kilobytes. load() always answers on a later turn of the event loop: cached and
 * refused addresses through a zero-delay timer, fetched ones when the reply finishes. It answers
 * only while the context object exists. setImage builds on load and uses an address property on
 * the label to ignore outdated answers.
 */
#include "platform/ui/RemoteImageLoader.h"

#include "platform/ui/WebView.h"

#include <QDir>
#include <QLabel>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>

namespace {
const char *const kUrlProperty = "remoteImageUrl";
// Pictures are kept by their size in kilobytes: a few screens of banners and faces.
constexpr int kMemoryCostKb = 16 * 1024;
constexpr qint64 kDiskBytes = 50 * 1024 * 1024;

int costKb(const QPixmap &pixmap)
{
    return std::max(1, int(qint64(pixmap.width()) * pixmap.height() * 4 / 1024));
}
} // namespace

RemoteImageLoader *RemoteImageLoader::shared()
{
    // Made on the first call and never deleted, so it lasts until the process ends.
    static RemoteImageLoader *loader = new RemoteImageLoader;
    return loader;
}

RemoteImageLoader::RemoteImageLoader() : m_memory(kMemoryCostKb)
{
    // Parented to the network client, so it is destroyed together with it.
    auto *disk = new QNetworkDiskCache(&m_network);
    disk->setCacheDirectory(
        QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).filePath(QStringLiteral("images")));
    disk->setMaximumCacheSize(kDiskBytes);
    m_network.setCache(disk);
}

void RemoteImageLoader::setImage(QLabel *view, const QUrl &url, const QPixmap &placeholder, Completion completion)
{
    if (!view)
        return;
    // Set before the load starts, so a later call on the same label replaces the address that its
    // answer is checked against.
    view->setProperty(kUrlProperty, url);
    if (!placeholder.isNull())
        view->setPixmap(placeholder);
    QPointer<QLabel> guard(view);
    // The label is the context, so no answer arrives once it is gone.
    load(url, view, [guard, url, completion = std::move(completion)](const QPixmap &image) {
        // A view reused for another address meanwhile keeps what it shows now.
        if (!guard || guard->property(kUrlProperty).toUrl() != url)
            return;
        // A null picture leaves the placeholder in place, but the completion is still told (with
        // null).
        if (!image.isNull())
            guard->setPixmap(image);
        if (completion)
            completion(image);
    });
}

void RemoteImageLoader::load(const QUrl &url, QObject *context, Completion completion)
{
    QPointer<QObject> alive(context);
    // All three paths answer through this wrapper, which drops the answer once the context has
    // died.
    const auto answer = [alive, completion = std::move(completion)](const QPixmap &image) {
        if (alive && completion)
            completion(image);
    };
    if (const QPixmap *cached = m_memory.object(url)) {
        // The pixmap is copied into the lambda now, so evicting it from the cache before the timer
        // fires changes nothing.
        QTimer::singleShot(0, this, [answer, image = *cached] { answer(image); });
        return;
    }
    if (!WebView::isAllowedUrl(url)) {
        QTimer::singleShot(0, this, [answer] { answer(QPixmap()); });
        return;
    }
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
    // Redirects are followed, except from https to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *reply = m_network.get(request);
    connect(reply, &QNetworkReply::finished, this, [this, reply, url, answer] {
        reply->deleteLater();
        QPixmap image;
        if (reply->error() == QNetworkReply::NoError)
            image.loadFromData(reply->readAll());
        // Only decoded pictures are kept, so a failed address is fetched again next time.
        if (!image.isNull())
            m_memory.insert(url, new QPixmap(image), costKb(image));
        answer(image);
    });
}

void RemoteImageLoader::clearMemory()
{
    m_memory.clear();
}
