/*
 * Listens on a free loopback port and keeps a byte buffer for each connection. A request split
 * over several reads, or several requests arriving in one read, is answered once per complete
 * request with the prebuilt reply, and each reply is followed by requestArrived().
 */
#include "LoopbackStandIn.h"

#include <QTcpSocket>

LoopbackStandIn::LoopbackStandIn(QByteArray replyBody, QObject *parent) : QObject(parent)
{
    m_reply = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: "
              + QByteArray::number(replyBody.size()) + "\r\n\r\n" + replyBody;
    // With no port given, the system picks one, and port() reports it.
    m_server.listen(QHostAddress::LocalHost);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                m_pending.remove(socket);
                socket->deleteLater();
            });
        }
    });
}

QString LoopbackStandIn::rootUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(port());
}

void LoopbackStandIn::serve(QTcpSocket *socket)
{
    QByteArray &buffer = m_pending[socket];
    buffer += socket->readAll();
    for (;;) {
        const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        qsizetype length = 0;
        const QByteArray headers = buffer.left(headerEnd).toLower();
        if (const qsizetype at = headers.indexOf("content-length:"); at >= 0)
            length = headers.mid(at + 15, headers.indexOf("\r\n", at) - at - 15).trimmed().toLongLong();
        if (buffer.size() < headerEnd + 4 + length)
            return;
        const QByteArray requestLine = buffer.left(buffer.indexOf("\r\n"));
        buffer.remove(0, headerEnd + 4 + length);
        socket->write(m_reply);
        // The target is the second word of the request line: "POST /a?b HTTP/1.1" gives "/a?b".
        emit requestArrived(requestLine.split(' ').value(1));
    }
}
