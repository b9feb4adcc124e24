#pragma once
// An accepted connection the HTTP side is serving: its socket (closed with it unless handed
// on), the stream over it, the head of its next request as it arrives, the ticket of its
// client's address, and how many requests it has carried.

#include "AddressQuota.h"
#include "RequestHead.h"
#include "SocketStream.h"

#include <cstddef>
#include <string>

class OpenConnection
{
public:
    explicit OpenConnection(int fd);
    ~OpenConnection();
    OpenConnection(const OpenConnection &) = delete;
    OpenConnection &operator=(const OpenConnection &) = delete;

    int fd() const { return m_fd; }
    SocketStream &stream() { return m_stream; }
    const RequestHead &head() const { return m_head; }
    std::string peerAddress() const;

    // Takes what has arrived into the head of the next request, without waiting. False when the
    // peer has ended or the socket failed.
    bool receive();
    // The next request's head starts with what is already buffered behind the last request.
    void startNextHead();
    // Reads what has arrived, without waiting, and drops it. False when the peer has ended or
    // the socket failed.
    bool drop();

    // Someone else serves the socket from now on: it is no longer closed here.
    int release();

    AddressQuota::Ticket ticket;
    size_t requests = 0;

    static constexpr std::chrono::seconds readTimeout{5};
    static constexpr std::chrono::seconds writeTimeout{5};

private:
    int m_fd;
    SocketStream m_stream;
    RequestHead m_head;
};
