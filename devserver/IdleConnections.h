#pragma once
// Kept-alive connections between two requests wait here, on one thread, instead of each
// holding a worker: a connection whose next request arrives is handed back to be served, one
// idle for the keep-alive time is closed, and stop closes them all at once.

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

    IdleConnections(std::chrono::milliseconds keepAlive, Resume resume);
    ~IdleConnections();
    IdleConnections(const IdleConnections &) = delete;
    IdleConnections &operator=(const IdleConnections &) = delete;

    // After stop, the connection is closed at once.
    void park(std::unique_ptr<OpenConnection> connection);
    void stop();

private:
    struct Parked
    {
        std::unique_ptr<OpenConnection> connection;
        std::chrono::steady_clock::time_point deadline;
    };

    void run();
    // Closes the connections idle past their deadline; returns the time until the next deadline.
    int closeExpired();

    std::chrono::milliseconds m_keepAlive;
    Resume m_resume;
    int m_epoll;
    int m_wake;
    std::mutex m_mutex;
    std::map<int, Parked> m_parked;
    bool m_stopped = false;
    std::thread m_thread;
};
