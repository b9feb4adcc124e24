#pragma once
// One accepted connection as the HTTP library reads and writes it: reads go through a small
// buffer (the library reads a request head a byte at a time), and every wait is bounded by the
// read or write time-out.

#include <httplib.h>

#include <array>
#include <chrono>

class SocketStream final : public httplib::Stream
{
public:
    SocketStream(int fd, std::chrono::milliseconds readTimeout, std::chrono::milliseconds writeTimeout);

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char *ptr, size_t size) override;
    ssize_t write(const char *ptr, size_t size) override;
    void get_remote_ip_and_port(std::string &ip, int &port) const override;
    void get_local_ip_and_port(std::string &ip, int &port) const override;
    socket_t socket() const override { return m_fd; }

    // Bytes of a next request already read from the socket (a pipelining client).
    bool hasBuffered() const { return m_begin < m_end; }

private:
    int m_fd;
    std::chrono::milliseconds m_readTimeout;
    std::chrono::milliseconds m_writeTimeout;
    std::array<char, 4096> m_buffer{};
    size_t m_begin = 0;
    size_t m_end = 0;
};
