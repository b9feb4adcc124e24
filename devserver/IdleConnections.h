#pragma once
// Connections wait here, on one thread, until the head of their next request is whole, instead
// of each holding a worker: a new one from its acceptance, a kept-alive one between two
// requests. What arrives is gathered into the head as it comes; a connection whose head is
// whole, or over its bounds (to be refused), is handed on to be served. One that has not sent a
// whole head within the wait (from its acceptance or from the end of its last reply) is closed,
// as is one whose peer hangs up, and stop closes them all at once.
// A connection the server ends after a reply lingers here for a while: what its client still
// sends (a body nobody reads) is dropped, so that closing does not reset the connection before
// the client has read the reply.

#include "OpenConnection.h"

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

class IdleConnections
{
public:
    using Resume = std::function<void(std::unique_ptr<OpenConnection>)>;

    IdleConnections(std::chrono::milliseconds wait, Resume resume);
    ~IdleConnections();
    IdleConnections(const IdleConnections &) = delete;
    IdleConnections &operator=(const IdleConnections &) = delete;

    // The connection's head is not whole yet. After stop, the connection is closed at once.
    void park(std::unique_ptr<OpenConnection> connection);
    // The connection's reply is out and nothing more is sent on it: it closes once its client
    // has ended its side too, or after lingerTime.
    void linger(std::unique_ptr<OpenConnection> connection);
    void stop();

    static constexpr std::chrono::seconds lingerTime{2};

private:
    struct Parked
    {
        std::unique_ptr<OpenConnection> connection;
        std::chrono::steady_clock::time_point deadline;
        bool lingering = false;
    };

    void add(std::unique_ptr<OpenConnection> connection, std::chrono::milliseconds wait, bool lingering);
    // Takes in what arrived on a connection; true when it is to stay here.
    static bool stays(Parked &parked);
    void run();
    // Closes the connections past their deadline; returns the time until the next deadline.
    int closeExpired();

    std::chrono::milliseconds m_wait;
    Resume m_resume;
    int m_epoll;
    int m_wake;
    std::mutex m_mutex;
    std::map<int, Parked> m_parked;
    bool m_stopped = false;
    std::thread m_thread;
};
