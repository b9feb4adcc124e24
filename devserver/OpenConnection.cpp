#include "OpenConnection.h"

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

int OpenConnection::release()
{
    const int fd = m_fd;
    m_fd = -1;
    return fd;
}
