#pragma once

#include "platform/push/ReconnectBackoff.h"
#include "platform/push/SseEventParser.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

// Keeps one server-sent-events connection open: every event that arrives is passed on, and a
// connection that ends or is refused is tried again after a growing delay (ReconnectBackoff).
// A connection that sends an event over the parser's bound is dropped and tried again the same
// way, the delay growing as long as the server keeps doing it.
// The address carries the device token, so it is never logged.
class PushEventStream : public QObject
{
    Q_OBJECT
public:
    explicit PushEventStream(QNetworkAccessManager *network, QObject *parent = nullptr);
    ~PushEventStream() override;

    void open(const QUrl &url);
    void close();
    bool isConnected() const { return m_connected; }
    void setRetryDelays(ReconnectBackoff::Delay first, ReconnectBackoff::Delay longest);

signals:
    void connected();
    void eventReceived(const SseEvent &event);
    void reconnectScheduled(std::chrono::milliseconds delay);

private:
    void connectNow();
    void onMetaDataChanged();
    void onReadyRead();
    void onFinished();

    QNetworkAccessManager *m_network;
    QUrl m_url;
    QPointer<QNetworkReply> m_reply;
    SseEventParser m_parser;
    ReconnectBackoff m_backoff;
    QTimer m_retryTimer;
    bool m_connected = false;
};
