/*
 * Runs a scripted HTTP/1.1 server on loopback for transport tests. Each connection collects bytes
 * in its own buffer until the header end and the announced body have arrived, then parses one
 * request, records it in m_requests and passes it to the handler. answer writes the handler's
 * response in the chosen Delivery mode: whole, a length one byte too long, a reset, or a body
 * repeated without end.
 */
#include "support/FakeHttpServer.h"

#include <QTcpSocket>

#include <sys/socket.h>

FakeHttpServer::FakeHttpServer()
{
    // Port 0 takes a free port; port() reports the one bound.
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            // Sockets are parented to the server, so they are deleted with it.
            socket->setParent(this);
            // Shared so each readyRead call for this socket adds to the same buffer.
            auto buffer = std::make_shared<QByteArray>();
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
                *buffer += socket->readAll();
                const int headerEnd = buffer->indexOf("\r\n\r\n");
                if (headerEnd < 0)
                    return;
                Request request;
                // Lines split on '\n'; trimmed strips the trailing '\r'.
                const QList<QByteArray> lines = buffer->left(headerEnd).split('\n');
                const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
                request.method = first.value(0);
                request.target = first.value(1);
                for (int i = 1; i < lines.size(); ++i) {
                    const int colon = lines[i].indexOf(':');
                    // Lines without a colon or starting with one are skipped; a repeated header
                    // keeps its last value.
                    if (colon > 0)
                        request.headers.insert(lines[i].left(colon).trimmed().toLower(),
                                               lines[i].mid(colon + 1).trimmed());
                }
                const int length = request.headers.value("content-length", "0").toInt();
                // With the header ending at 100 and a length of 10, the request is complete once
                // 114 bytes are buffered.
                if (buffer->size() < headerEnd + 4 + length)
                    return;
                request.body = buffer->mid(headerEnd + 4, length);
                buffer->clear();
                m_requests.append(request);

                // Without a handler every request gets a 404.
                const Response response = m_handler ? m_handler(request) : Response{404, "text/plain", "no handler"};
                // A stalled request gets no bytes and its socket stays open.
                if (!response.stall)
                    answer(socket, response);
            });
        }
    });
}

void FakeHttpServer::answer(QTcpSocket *socket, const Response &response)
{
    using Delivery = Response::Delivery;
    if (response.delivery == Delivery::reset) {
        // A zero linger time makes the close send a reset instead of an orderly end.
        const linger hard{1, 0};
        ::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
        socket->abort();
        return;
    }
    QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + " X\r\n";
    if (!response.contentType.isEmpty())
        out += "Content-Type: " + response.contentType + "\r\n";
    for (const auto &[name, value] : response.headers)
        out += name + ": " + value + "\r\n";
    if (response.delivery != Delivery::endless) {
        const bool shortOfLength =
            response.delivery == Delivery::cutShort || response.delivery == Delivery::stallMidBody;
        // A 5-byte body in cutShort or stallMidBody announces 6.
        const qsizetype announced = response.body.size() + (shortOfLength ? 1 : 0);
        out += "Content-Length: " + QByteArray::number(announced) + "\r\n";
    }
    out += "Connection: close\r\n\r\n";
    socket->write(out + response.body);
    if (response.delivery == Delivery::stallMidBody)
        return;
    if (response.delivery != Delivery::endless) {
        socket->disconnectFromHost();
        return;
    }
    const QByteArray chunk = response.body;
    // For endless delivery another copy of the body is queued whenever less than one copy is left
    // to send, until the socket is no longer connected.
    connect(socket, &QTcpSocket::bytesWritten, socket, [socket, chunk] {
        if (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < chunk.size())
            socket->write(chunk);
    });
}

QString FakeHttpServer::url(const QString &path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path);
}

void FakeHttpServer::respondWith(const QByteArray &body, int status, const QByteArray &contentType)
{
    setHandler([=](const Request &) { return Response{status, contentType, body}; });
}
