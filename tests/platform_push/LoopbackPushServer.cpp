/*
 * Implements the loopback server on Qt's event loop. Each socket gathers its bytes in a "pending"
 * property until the head and the body announced by Content-Length are in. answer() then routes by
 * method and path. Stream sockets are kept as QPointers, and deleteLater on disconnect turns them
 * null, which send, dropStreams and openStreams all skip.
 */
#include "LoopbackPushServer.h"

#include <QTcpSocket>
#include <QUrlQuery>

namespace {
QByteArray statusLine(int status)
{
    // Any status other than 200 gets the reason phrase "Error".
    return "HTTP/1.1 " + QByteArray::number(status) + (status == 200 ? " OK" : " Error") + "\r\n";
}
} // namespace

LoopbackPushServer::LoopbackPushServer()
{
    // Port 0 lets the system pick a free port; url() reads it back.
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, &LoopbackPushServer::onConnection);
}

QUrl LoopbackPushServer::url() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()));
}

void LoopbackPushServer::send(const QByteArray &raw)
{
    for (const auto &socket : m_streams) {
        if (socket) {
            socket->write(raw);
            socket->flush();
        }
    }
}

void LoopbackPushServer::dropStreams()
{
    // The list is emptied before the disconnects, so streams opened afterwards start a fresh one.
    for (const auto &socket : std::exchange(m_streams, {})) {
        if (socket)
            socket->disconnectFromHost();
    }
}

int LoopbackPushServer::openStreams() const
{
    int count = 0;
    for (const auto &socket : m_streams)
        count += socket && socket->state() == QAbstractSocket::ConnectedState;
    return count;
}

void LoopbackPushServer::onConnection()
{
    // Several connections can be waiting behind one newConnection signal.
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        // Deleting the socket on disconnect nulls its QPointer in m_streams.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void LoopbackPushServer::onReadyRead(QTcpSocket *socket)
{
    // Requests are small: wait until the head and the announced body are both in.
    const QByteArray pending = socket->property("pending").toByteArray() + socket->readAll();
    const qsizetype headEnd = pending.indexOf("\r\n\r\n");
    if (headEnd < 0) {
        socket->setProperty("pending", pending);
        return;
    }
    // Splitting on '\n' leaves a trailing '\r' on each line, which the trimmed() calls remove.
    const QList<QByteArray> lines = pending.left(headEnd).split('\n');
    qsizetype length = 0;
    for (const QByteArray &line : lines) {
        if (line.toLower().startsWith("content-length:"))
            length = line.mid(15).trimmed().toLongLong();
    }
    // The +4 skips the blank line's "\r\n\r\n".
    const QByteArray body = pending.mid(headEnd + 4);
    if (body.size() < length) {
        socket->setProperty("pending", pending);
        return;
    }
    // Cleared so that a later request on the same socket starts fresh; bytes past the announced
    // length are dropped.
    socket->setProperty("pending", QByteArray());
    // Splits a request line such as "GET /push/stream?token=abc HTTP/1.1" into method and target.
    const QList<QByteArray> request = lines.value(0).trimmed().split(' ');
    answer(socket, request.value(0), QUrl(QString::fromLatin1(request.value(1))), body.left(length));
}

void LoopbackPushServer::answer(QTcpSocket *socket, const QByteArray &method, const QUrl &target,
                                const QByteArray &body)
{
    if (method == "GET" && target.path() == QLatin1String("/push/stream")) {
        // Recorded before the status check, so refused stream requests are counted too.
        streamTokens.append(QUrlQuery(target).queryItemValue(QStringLiteral("token")));
        streamSigns.append(QUrlQuery(target).queryItemValue(QStringLiteral("sign"), QUrl::FullyDecoded));
        // A refusal closes the connection at once.
        if (streamStatus != 200) {
            socket->write(statusLine(streamStatus) + "Content-Length: 0\r\nConnection: close\r\n\r\n");
            socket->disconnectFromHost();
            return;
        }
        socket->write(statusLine(200)
                      + "Content-Type: text/event-stream\r\nCache-Control: no-cache\r\nConnection: close\r\n\r\n");
        socket->flush();
        m_streams.append(socket);
        return;
    }
    if (method == "POST" && target.path() == QLatin1String("/push/register")) {
        // The body is parsed as URL-encoded form fields.
        const QUrlQuery form(QString::fromUtf8(body));
        registrations.append({form.queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded),
                              form.queryItemValue(QStringLiteral("alias"), QUrl::FullyDecoded),
                              form.queryItemValue(QStringLiteral("sign"), QUrl::FullyDecoded)});
        const QByteArray reply = "{}";
        socket->write(statusLine(registerStatus) + "Content-Type: application/json\r\nContent-Length: "
                      + QByteArray::number(reply.size()) + "\r\nConnection: close\r\n\r\n" + reply);
        socket->disconnectFromHost();
        return;
    }
    // Anything else gets a 404 and the connection is closed.
    socket->write(statusLine(404) + "Content-Length: 0\r\nConnection: close\r\n\r\n");
    socket->disconnectFromHost();
}
