#pragma once
// One accepted connection as the HTTP library reads and writes it. Reads go through a buffer:
// the head of a request is gathered there, without waiting, before the library reads it (a
// byte at a time), and every wait of the library is bounded by the read or write time-out.
// While a handler reads a body, the library may read only so far ahead of what the handler has
// taken.

#include <httplib.h>

#include <chrono>
#include <limits>
#include <string>
#include <string_view>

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

    // Appends what has arrived, without waiting; the bytes appended, 0 when the peer has ended
    // its side, -1 when nothing is there or the socket failed (errno says which).
    ssize_t receive();
    // Bytes read from the socket and not yet by the library: the head being gathered, or the
    // start of a next request behind the last one.
    std::string_view buffered() const { return std::string_view(m_buffer).substr(m_begin); }
    bool hasBuffered() const { return m_begin < m_buffer.size(); }
    // The library reads these bytes in place of all that is buffered.
    void replaceBuffered(std::string bytes);

    // The library may read at most bytes more (none past it: the read fails) until this is
    // said again.
    void allowReading(size_t bytes);
    // True once a read failed for want of allowance.
    bool allowanceSpent() const { return m_allowanceSpent; }

    static constexpr size_t unlimited = std::numeric_limits<size_t>::max();

private:
    // The most one receive takes from the socket.
    static constexpr size_t chunk = 16 << 10;

    int m_fd;
    std::chrono::milliseconds m_readTimeout;
    std::chrono::milliseconds m_writeTimeout;
    std::string m_buffer;
    size_t m_begin = 0;
    size_t m_allowance = unlimited;
    bool m_allowanceSpent = false;
};
