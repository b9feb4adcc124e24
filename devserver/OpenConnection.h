#pragma once
// An accepted connection the HTTP side is serving: its socket (closed with it unless handed
// on), the stream over it, and how many requests it has carried.

#include "SocketStream.h"

#include <cstddef>

class OpenConnection
{
public:
    explicit OpenConnection(int fd);
    ~OpenConnection();
    OpenConnection(const OpenConnection &) = delete;
    OpenConnection &operator=(const OpenConnection &) = delete;

    int fd() const { return m_fd; }
    SocketStream &stream() { return m_stream; }

    // Someone else serves the socket from now on: it is no longer closed here.
    int release();

    size_t requests = 0;

    static constexpr std::chrono::seconds readTimeout{5};
    static constexpr std::chrono::seconds writeTimeout{5};

private:
    int m_fd;
    SocketStream m_stream;
};
