#include "RawHttp.h"

#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QList>

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace RawHttp {

namespace {

// True once reply holds a head and as many body bytes as it announces.
bool isWhole(const QByteArray &reply)
{
    // Without the blank line the head is not complete yet, so nothing counts as whole before it
    // arrives.
    const qsizetype headEnd = reply.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return false;
    qsizetype length = 0;
    // The last Content-Length line wins, and with none (or an unreadable value) length stays 0, so
    // a head alone is whole; lines split on '\n' keep their '\r', which trimmed() drops from the
    // value.
    for (const QByteArray &line : reply.left(headEnd).split('\n')) {
        if (line.toLower().startsWith("content-length:"))
            length = line.mid(15).trimmed().toLongLong();
    }
    // Example: a head ending at offset 40 that announces 10 is whole from 54 bytes on (40 + 4
    // separator bytes + 10); bytes beyond that still count as whole.
    return reply.size() >= headEnd + 4 + length;
}

} // namespace

Connection::Connection(quint16 port, const char *from) : m_fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
{
    sockaddr_in own{};
    own.sin_family = AF_INET;
    ::inet_pton(AF_INET, from, &own.sin_addr);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Binding to from before connecting makes the server see that address as the client's; a bind
    // or connect failure closes the socket, so isOpen then reports false.
    if (m_fd >= 0
        && (::bind(m_fd, reinterpret_cast<sockaddr *>(&own), sizeof own) != 0
            || ::connect(m_fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0))
        close();
}

Connection::~Connection()
{
    close();
}

void Connection::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    // Resetting to -1 makes every later call, the destructor's included, skip ::close.
    m_fd = -1;
}

bool Connection::send(const QByteArray &bytes)
{
    // Loops because ::send may take only part of the buffer; MSG_NOSIGNAL turns a write to a
    // closed peer into an error return instead of SIGPIPE, and a closed connection counts as
    // failure.
    for (qsizetype sent = 0; sent < bytes.size();) {
        const ssize_t n =
            m_fd < 0 ? -1 : ::send(m_fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += n;
    }
    return true;
}

QByteArray Connection::flood(const QByteArray &head, const QByteArray &filler, qint64 limit, qint64 &sent, int waitMs)
{
    // sent starts at the head's size only if the whole head went out, otherwise at 0.
    sent = send(head) ? head.size() : 0;
    while (m_fd >= 0 && sent < limit) {
        pollfd p{m_fd, POLLIN | POLLOUT, 0};
        // Each round waits up to waitMs for room to write; readable data, a hang-up or an error
        // ends the flood, as does a poll that times out.
        if (::poll(&p, 1, waitMs) <= 0 || (p.revents & (POLLIN | POLLHUP | POLLERR)))
            break; // an answer, an end, or a server that takes nothing more
        // Non-blocking: a partial write counts only the bytes taken, and EAGAIN adds nothing and
        // polls again.
        const ssize_t n = ::send(m_fd, filler.constData(), size_t(filler.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n <= 0 && errno != EAGAIN)
            break;
        sent += qMax<ssize_t>(n, 0);
    }
    // Reading starts with a fresh waitMs deadline after flooding stops.
    return receive(isWhole, waitMs);
}

QByteArray Connection::exchange(const QByteArray &bytes, Ending ending, int waitMs)
{
    if (m_fd < 0)
        return {};
    // Whether every byte went out is not checked; whatever arrives afterwards is returned
    // regardless.
    send(bytes);
    if (ending == Ending::EndSending)
        ::shutdown(m_fd, SHUT_WR);
    return receive(isWhole, waitMs);
}

QByteArray Connection::readUntil(const QByteArray &marker, int waitMs)
{
    // The marker is searched in everything received so far, so one split across two reads still
    // matches.
    return receive([&](const QByteArray &received) { return received.contains(marker); }, waitMs);
}

QByteArray Connection::receive(const std::function<bool(const QByteArray &)> &enough, int waitMs)
{
    QByteArray received;
    QDeadlineTimer deadline(waitMs);
    // enough is checked before the first read, so a test that already holds on empty data returns
    // at once.
    while (m_fd >= 0 && !deadline.hasExpired() && !enough(received)) {
        pollfd p{m_fd, POLLIN, 0};
        // The wait is clamped to at least 1 ms; a poll timeout or error just rechecks the
        // deadline.
        if (::poll(&p, 1, int(qMax<qint64>(1, deadline.remainingTime()))) <= 0)
            continue;
        char buffer[65536];
        const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
        // 0 (peer closed) or an error closes the connection, which ends the loop with what had
        // come.
        if (n <= 0)
            close();
        else
            received.append(buffer, n);
    }
    return received;
}

QByteArray exchange(quint16 port, const QByteArray &bytes, Ending ending, int waitMs)
{
    return Connection(port).exchange(bytes, ending, waitMs);
}

QByteArray request(const QByteArray &method, const QByteArray &target, const QByteArray &body,
                   const QList<QByteArray> &headers)
{
    QByteArray head = method + ' ' + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    bool hasLength = false;
    for (const QByteArray &header : headers) {
        head += header + "\r\n";
        // A caller's own Content-Length, even one that disagrees with body, suppresses the
        // computed one.
        hasLength = hasLength || header.toLower().startsWith("content-length:");
    }
    if (!hasLength)
        head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    return head + "\r\n" + body;
}

int status(const QByteArray &reply)
{
    if (!reply.startsWith("HTTP/1."))
        return 0;
    // The three characters after "HTTP/1.x "; a non-numeric code gives 0 as well.
    return reply.mid(9, 3).toInt();
}

QJsonObject json(const QByteArray &reply)
{
    const qsizetype headEnd = reply.indexOf("\r\n\r\n");
    // No head end, invalid JSON or a non-object body all give an empty object.
    return headEnd < 0 ? QJsonObject() : QJsonDocument::fromJson(reply.mid(headEnd + 4)).object();
}

} // namespace RawHttp
