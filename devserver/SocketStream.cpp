/*
 * Implements the HTTP library's stream over a raw socket using poll, recv and send. receive
 * appends to m_buffer without blocking. read serves bytes from that buffer first and waits on the
 * socket only once the buffer is drained, always within the allowance set by allowReading. Every
 * wait goes through waitFor, bounded by the read or write time-out given at construction.
 */
#include "SocketStream.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

bool waitFor(int fd, short events, std::chrono::milliseconds timeout)
{
    pollfd p{fd, events, 0};
    int rc;
    do {
        // An interrupted poll is retried with the full time-out again, so repeated signals can
        // stretch the wait.
        rc = ::poll(&p, 1, int(timeout.count()));
    } while (rc < 0 && errno == EINTR);
    // A hang-up or error also counts as ready, so the caller's recv or send reports the end or
    // failure instead of waiting out the time-out.
    return rc > 0 && (p.revents & (events | POLLHUP | POLLERR));
}

void addressOf(const sockaddr_storage &address, std::string &ip, int &port)
{
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        const auto *in = reinterpret_cast<const sockaddr_in *>(&address);
        ::inet_ntop(AF_INET, &in->sin_addr, text, sizeof text);
        port = ntohs(in->sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto *in6 = reinterpret_cast<const sockaddr_in6 *>(&address);
        ::inet_ntop(AF_INET6, &in6->sin6_addr, text, sizeof text);
        port = ntohs(in6->sin6_port);
    }
    // For any other address family, ip is left empty and port is not touched.
    ip = text;
}

} // namespace

SocketStream::SocketStream(int fd, std::chrono::milliseconds readTimeout, std::chrono::milliseconds writeTimeout)
    : m_fd(fd), m_readTimeout(readTimeout), m_writeTimeout(writeTimeout)
{}

bool SocketStream::is_readable() const
{
    return hasBuffered() || waitFor(m_fd, POLLIN, m_readTimeout);
}

bool SocketStream::is_writable() const
{
    // A peer that has ended its side is gone: nothing more is written to it.
    char byte;
    // This is a zero-time peek. recv returning 0 means the peer shut its side, while unread bytes
    // make recv return more than 0, so such a peer still counts as present.
    const bool ended = waitFor(m_fd, POLLIN, std::chrono::milliseconds(0)) && ::recv(m_fd, &byte, 1, MSG_PEEK) == 0;
    return !ended && waitFor(m_fd, POLLOUT, m_writeTimeout);
}

ssize_t SocketStream::receive()
{
    if (!hasBuffered()) {
        // Once everything buffered has been read, the buffer starts over so it does not grow
        // across requests. Otherwise new bytes go after the unread ones.
        m_buffer.clear();
        m_begin = 0;
    }
    const size_t kept = m_buffer.size();
    m_buffer.resize(kept + chunk);
    ssize_t n;
    do {
        n = ::recv(m_fd, m_buffer.data() + kept, chunk, MSG_DONTWAIT);
    } while (n < 0 && errno == EINTR);
    // On an error or end, the spare room is dropped, and the buffer holds exactly what it held
    // before.
    m_buffer.resize(kept + size_t(std::max<ssize_t>(n, 0)));
    return n;
}

void SocketStream::replaceBuffered(std::string bytes)
{
    m_buffer = std::move(bytes);
    m_begin = 0;
}

void SocketStream::allowReading(size_t bytes)
{
    m_allowance = bytes;
    m_allowanceSpent = false;
}

ssize_t SocketStream::read(char *ptr, size_t size)
{
    // Suppose the allowance is 10 and 100 bytes are buffered. One read of 4096 returns 10, and the
    // next read lands here, returning -1 with allowanceSpent() true.
    if (m_allowance == 0) {
        m_allowanceSpent = true;
        return -1;
    }
    if (!hasBuffered()) {
        if (!waitFor(m_fd, POLLIN, m_readTimeout))
            return -1;
        const ssize_t n = receive();
        if (n <= 0)
            return n;
    }
    const size_t n = std::min({size, m_buffer.size() - m_begin, m_allowance});
    std::memcpy(ptr, m_buffer.data() + m_begin, n);
    m_begin += n;
    // unlimited is never counted down, so it stays unlimited.
    if (m_allowance != unlimited)
        m_allowance -= n;
    return ssize_t(n);
}

ssize_t SocketStream::write(const char *ptr, size_t size)
{
    if (!is_writable())
        return -1;
    ssize_t n;
    do {
        // MSG_NOSIGNAL stops a closed peer from raising SIGPIPE, so send returns an error instead.
        n = ::send(m_fd, ptr, size, MSG_NOSIGNAL);
    } while (n < 0 && errno == EINTR);
    return n;
}

void SocketStream::get_remote_ip_and_port(std::string &ip, int &port) const
{
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    // If the query fails, ip and port keep whatever the caller passed in.
    if (::getpeername(m_fd, reinterpret_cast<sockaddr *>(&address), &length) == 0)
        addressOf(address, ip, port);
}

void SocketStream::get_local_ip_and_port(std::string &ip, int &port) const
{
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getsockname(m_fd, reinterpret_cast<sockaddr *>(&address), &length) == 0)
        addressOf(address, ip, port);
}
