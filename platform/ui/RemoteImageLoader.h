#pragma once

#include <QCache>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPixmap>
#include <QUrl>

#include <functional>

class QLabel;

// Pictures from web addresses for image views, as the phone's image library gives them: the
// placeholder at once, the picture when it has arrived, a memory cache for the run and a disk
// cache across runs. Only http and https addresses are fetched.
class RemoteImageLoader : public QObject
{
    Q_OBJECT
public:
    // Null when the address gave no picture.
    using Completion = std::function<void(const QPixmap &image)>;

    static RemoteImageLoader *shared();

    // Shows `placeholder` in the view now (nothing when it is null), then the picture once
    // loaded. A later call for the same view wins over a load still under way.
    void setImage(QLabel *view, const QUrl &url, const QPixmap &placeholder = {}, Completion completion = {});
    // The picture, or null, is handed over on a later turn of the event loop while `context` lives.
    void load(const QUrl &url, QObject *context, Completion completion);

    // Forgets the pictures kept in memory (the disk cache stays).
    void clearMemory();

private:
    RemoteImageLoader();

    QNetworkAccessManager m_network;
    QCache<QUrl, QPixmap> m_memory;
};
