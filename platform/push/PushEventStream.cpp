#include "platform/push/PushEventStream.h"

#include <QDebug>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

PushEventStream::PushEventStream(QNetworkAccessManager *network, QObject *parent) : QObject(parent), m_network(network)
{
    m_retryTimer.setSingleShot(true);
    connect(&m_retryTimer, &QTimer::timeout, this, &PushEventStream::connectNow);
}

PushEventStream::~PushEventStream()
{
    close();
}

void PushEventStream::open(const QUrl &url)
{
    if (url == m_url)
        return; // already kept open, or waiting to reconnect
    close();
    m_url = url;
    m_backoff.reset();
    connectNow();
}

void PushEventStream::close()
{
    m_url.clear();
    m_retryTimer.stop();
    m_connected = false;
    if (QNetworkReply *reply = m_reply.data()) {
        m_reply.clear();
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void PushEventStream::setRetryDelays(ReconnectBackoff::Delay first, ReconnectBackoff::Delay longest)
{
    m_backoff = ReconnectBackoff(first, longest);
}

void PushEventStream::connectNow()
{
    if (m_url.isEmpty() || m_reply)
        return;
    QNetworkRequest request(m_url);
    request.setRawHeader("Accept", "text/event-stream");
    request.setRawHeader("Cache-Control", "no-cache");
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    m_parser.reset();
    m_refused = false;
    QNetworkReply *reply = m_network->get(request);
    reply->setReadBufferSize(kReadBufferBytes);
    m_reply = reply;
    connect(reply, &QNetworkReply::metaDataChanged, this, &PushEventStream::onMetaDataChanged);
    connect(reply, &QNetworkReply::readyRead, this, &PushEventStream::onReadyRead);
    connect(reply, &QNetworkReply::finished, this, &PushEventStream::onFinished);
}

void PushEventStream::onMetaDataChanged()
{
    if (m_connected || !m_reply)
        return;
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status != 200) {
        // Anything but the stream itself is a refusal; try again later.
        qWarning("push channel refused with HTTP status %d", status);
        m_reply->abort();
        return;
    }
    m_connected = true;
    qInfo("push channel connected");
    emit connected();
}

void PushEventStream::onReadyRead()
{
    // A handler that runs an event loop of its own brings this back while a piece is being read:
    // the bytes wait in the reply, and the loop below takes them.
    if (!m_reply || m_reading)
        return;
    if (!m_connected) {
        m_reply->readAll();
        return;
    }
    // The buffer is emptied at every read, so a full one was filled while the events before
    // were being handled.
    if (m_reply->bytesAvailable() >= kReadBufferBytes) {
        refuse("sends faster than its events are handled");
        return;
    }
    // A handler may close the stream, or open it again on another connection: the rest of the
    // bytes then belong to nobody.
    const QPointer<QNetworkReply> reply = m_reply;
    const auto stillOpen = [this, &reply] { return reply && m_reply == reply; };
    const auto passOn = [this, &stillOpen](const SseEvent &event) {
        emit eventReceived(event);
        return stillOpen();
    };
    m_reading = true;
    while (stillOpen() && reply->bytesAvailable() > 0 && !m_parser.overflowed()) {
        m_piece = reply->read(kPieceBytes);
        m_parser.feed(m_piece, passOn);
        m_piece.clear();
    }
    m_reading = false;
    if (stillOpen() && m_parser.overflowed())
        refuse("sent an event over " + QByteArray::number(SseEventParser::kMaxEventBytes) + " bytes");
}

qint64 PushEventStream::heldBytes() const
{
    return (m_reply ? m_reply->bytesAvailable() : 0) + m_piece.size() + m_parser.heldBytes();
}

void PushEventStream::refuse(const QByteArray &why)
{
    qWarning("push channel %s; the connection is dropped", why.constData());
    m_refused = true;
    m_reply->abort();
}

void PushEventStream::onFinished()
{
    QNetworkReply *reply = m_reply.data();
    if (!reply)
        return;
    m_reply.clear();
    // The reply's error text may name the address, and with it the token: log the code only.
    const int error = reply->error();
    reply->deleteLater();
    const bool served = m_connected && !m_refused;
    m_connected = false;
    if (m_url.isEmpty())
        return;
    // A connection that served the stream starts the delays over; one that was refused, or
    // dropped for what the server sent, lets them grow.
    if (served)
        m_backoff.reset();
    const ReconnectBackoff::Delay delay = m_backoff.nextDelay();
    qInfo("push channel closed (network error %d); reconnecting in %lld ms", error,
          static_cast<long long>(delay.count()));
    emit reconnectScheduled(delay);
    m_retryTimer.start(delay);
}
