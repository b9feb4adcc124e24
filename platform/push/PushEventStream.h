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
//
// What it holds of a connection is bounded whatever the server sends: the reply keeps at most
// kReadBufferBytes unread (Qt stops reading from the network there), the bytes are read and
// parsed a piece at a time, and each event is passed on as soon as it is complete. A connection
// that sends an event over the parser's bound, or fills the whole read buffer while the events
// before are still being handled (it sends faster than the application takes them in), is
// dropped and tried again the same way, the delay growing as long as the server keeps doing it.
// The address carries the device token, so it is never logged.
class PushEventStream : public QObject
{
    Q_OBJECT
public:
    // Twice the largest event, so that a well-behaved server never fills it between two reads.
    static constexpr qint64 kReadBufferBytes = 2 * SseEventParser::kMaxEventBytes;
    static constexpr qint64 kPieceBytes = 64 * 1024;
    static constexpr qint64 kMaxHeldBytes = kReadBufferBytes + kPieceBytes + SseEventParser::kMaxEventBytes;

    explicit PushEventStream(QNetworkAccessManager *network, QObject *parent = nullptr);
    ~PushEventStream() override;

    void open(const QUrl &url);
    void close();
    bool isConnected() const { return m_connected; }
    void setRetryDelays(ReconnectBackoff::Delay first, ReconnectBackoff::Delay longest);
    // The bytes taken from the server and not yet passed on as events: the reply's unread
    // bytes, the piece being read and the event being put together. At most kMaxHeldBytes.
    qint64 heldBytes() const;

signals:
    void connected();
    void eventReceived(const SseEvent &event);
    void reconnectScheduled(std::chrono::milliseconds delay);

private:
    void connectNow();
    void onMetaDataChanged();
    void onReadyRead();
    void onFinished();
    // Drops the connection for what the server did; the delay before the next one grows.
    void refuse(const QByteArray &why);

    QNetworkAccessManager *m_network;
    QUrl m_url;
    QPointer<QNetworkReply> m_reply;
    SseEventParser m_parser;
    ReconnectBackoff m_backoff;
    QTimer m_retryTimer;
    QByteArray m_piece;
    bool m_connected = false;
    bool m_reading = false;
    bool m_refused = false;
};
