#pragma once

#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

// The process-wide HTTP client of the API: the base URL set at start-up and the one client bound
// to it. Replies are delivered on the main thread.
class AFNetworkingApi : public QObject
{
    Q_OBJECT
public:
    static AFNetworkingApi *shareApi();

    void setBaseUrl(const QString &baseUrl);
    QString baseUrl() const { return m_baseUrl; }

    // Made on first use from the stored base URL and kept for the process; it keeps that base
    // URL even when another is stored later. Throws "request exception" before setBaseUrl.
    QNetworkAccessManager *defaultManager();
    QUrl defaultClientBaseUrl() const { return m_clientBaseUrl; }

    // The network access every request goes through, the uploads' included: one made here
    // unless another was given. The caller keeps ownership of a given one.
    QNetworkAccessManager *networkAccessManager();
    void setNetworkAccessManager(QNetworkAccessManager *manager);

    // What to do when the server says this sign-in was taken over by another client; the
    // start-up installs it. Without one, such a reply is dropped unseen.
    void setSignInLostHandler(std::function<void()> handler) { m_signInLostHandler = std::move(handler); }
    void signInLost() const;

    // No reply within this time fails the request as a time-out (-1001).
    int timeoutMilliseconds() const { return m_timeoutMilliseconds; }
    void setTimeoutMilliseconds(int milliseconds) { m_timeoutMilliseconds = milliseconds; }

    // No real reply comes near this; a bigger one is refused as it arrives, never held whole.
    static constexpr qint64 maxReplyBytes = 16 * 1024 * 1024;

    // A call path resolved against a base URL, after appending "/" to a non-empty base path that
    // lacks it: "?apiName=x" stays below the base path, "/upload" goes to the server root.
    static QUrl resolve(const QUrl &base, const QString &path);

    // Tests start every case from a fresh client.
    static void resetForTesting();

private:
    AFNetworkingApi() = default;

    QString m_baseUrl;
    QUrl m_clientBaseUrl;
    QNetworkAccessManager *m_networkAccessManager = nullptr;
    std::function<void()> m_signInLostHandler;
    int m_timeoutMilliseconds = 60000;
};
