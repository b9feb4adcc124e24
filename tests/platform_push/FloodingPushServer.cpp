/*
 * Implements the flooding server with raw POSIX sockets. The constructor fills the block, binds a
 * listener to a kernel-chosen loopback port, and only then starts the thread. The thread serves
 * one client at a time: it accepts, reads the request head, then sends the block in a loop until
 * the client goes, the server stops, or the process has grown past kGiveUpGrowth. Every wait is a
 * poll of at most kPollMs, so the thread sees m_stop from the destructor within about one
 * interval.
 */
#include "FloodingPushServer.h"

#include "support/ResidentSize.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// Keeps each wait short so that m_stop is checked at least every 20 ms.
constexpr int kPollMs = 20;
constexpr qsizetype kBlockBytes = 64 * 1024;

// Waits a moment for something to read (or the end of the connection).
bool readable(int socket)
{
    pollfd waiting{socket, POLLIN, 0};
    // Counts a hang-up as readable too, since poll reports one ready descriptor either way.
    return ::poll(&waiting, 1, kPollMs) == 1;
}
} // namespace

FloodingPushServer::FloodingPushServer(const QByteArray &pattern) : m_startResident(ResidentSize::ofThisProcess())
{
    // Whole patterns only, so the stream stays in step from one write to the next.
    while (m_block.size() < kBlockBytes)
        m_block += pattern;
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // sin_port is zero from the value-initialisation, so bind takes any free port and getsockname
    // reads it back.
    socklen_t length = sizeof address;
    ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), length);
    ::listen(m_listener, 8);
    ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length);
    m_port = ntohs(address.sin_port);
    // Started last, once the listener and port are ready for run().
    m_thread = std::thread([this] { run(); });
}

FloodingPushServer::~FloodingPushServer()
{
    m_stop = true;
    // Join returns within about one poll interval, since every loop rechecks m_stop.
    m_thread.join();
    ::close(m_listener);
}

QUrl FloodingPushServer::url() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1/push/stream?token=abc").arg(m_port));
}

void FloodingPushServer::run()
{
    while (!m_stop) {
        if (!readable(m_listener))
            continue;
        // Reached only after poll reported the listener readable, so accept does not wait.
        const int client = ::accept(m_listener, nullptr, nullptr);
        if (client < 0)
            continue;
        // A second client is accepted only after this one has gone.
        if (readRequestHead(client))
            serve(client);
        ::close(client);
    }
}

bool FloodingPushServer::readRequestHead(int client)
{
    QByteArray head;
    char buffer[4096];
    // Reads until the blank line that ends the head; any body is ignored.
    while (!m_stop && !head.contains("\r\n\r\n")) {
        if (!readable(client))
            continue;
        const ssize_t received = ::recv(client, buffer, sizeof buffer, 0);
        // recv returns 0 once the peer has closed.
        if (received <= 0)
            return false;
        head.append(buffer, received);
    }
    return !m_stop;
}

void FloodingPushServer::serve(int client)
{
    ++m_connections;
    const QByteArray answer =
        "HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\nCache-Control: no-cache\r\nConnection: close\r\n\r\n";
    ::send(client, answer.constData(), answer.size(), MSG_NOSIGNAL);
    qsizetype offset = 0;
    for (int round = 0; !m_stop; ++round) {
        // The resident size is checked only every 16th round to keep the cost low. It is compared
        // with the size taken at construction.
        if (round % 16 == 0 && ResidentSize::ofThisProcess() - m_startResident > kGiveUpGrowth) {
            m_gaveUp = true;
            return;
        }
        pollfd writable{client, POLLOUT, 0};
        if (::poll(&writable, 1, kPollMs) != 1)
            continue;
        if (writable.revents & (POLLERR | POLLHUP))
            return; // the client has gone
        // MSG_NOSIGNAL makes a vanished peer an error return rather than a SIGPIPE, and
        // MSG_DONTWAIT keeps a full socket from blocking.
        const ssize_t sent =
            ::send(client, m_block.constData() + offset, m_block.size() - offset, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            return; // the client has gone
        if (sent > 0) {
            // Sends at most up to the block's end and then wraps, so the pattern continues
            // unbroken. For example, offset 65000 plus 540 sent in a 65540-byte block gives 0.
            offset = (offset + sent) % m_block.size();
            m_bytesSent += sent;
        }
    }
}
