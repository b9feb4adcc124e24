/*
 * Owns an accepted socket and the stream over it, feeds arriving bytes into the request head, and
 * closes the socket when destroyed unless it was released.
 */
#include "OpenConnection.h"

#include <cerrno>

#include <sys/socket.h>
#include <unistd.h>

OpenConnection::OpenConnection(int fd) : m_fd(fd), m_stream(fd, readTimeout, writeTimeout) {}

OpenConnection::~OpenConnection()
{
    if (m_fd < 0)
        return;
    ::shutdown(m_fd, SHUT_RDWR);
    ::close(m_fd);
}

std::string OpenConnection::peerAddress() const
{
    std::string ip;
    int port = 0;
    m_stream.get_remote_ip_and_port(ip, port);
    return ip;
}

bool OpenConnection::receive()
{
    const size_t before = m_stream.buffered().size();
    const ssize_t n = m_stream.receive();
    if (n > 0)
        m_head.scan(m_stream.buffered().substr(before));
    // n == 0 is the peer's orderly end; EAGAIN means nothing has arrived yet and the connection is
    // alive.
    return n > 0 || (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK));
}

bool OpenConnection::drop()
{
    char bytes[16 << 10];
    ssize_t n;
    do {
        // Retries on EINTR. At most 16 KiB are read per call; if more remains, the next poll
        // reports it.
        n = ::recv(m_fd, bytes, sizeof bytes, MSG_DONTWAIT);
    } while (n < 0 && errno == EINTR);
    return n > 0 || (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK));
}

void OpenConnection::startNextHead()
{
    m_head.reset();
    // The buffer is rescanned from a fresh head, so bytes already there count toward the next
    // request.
    m_head.scan(m_stream.buffered());
}

int OpenConnection::release()
{
    const int fd = m_fd;
    // -1 makes the destructor skip shutdown and close.
    m_fd = -1;
    return fd;
}
