#pragma once

#include <QByteArray>
#include <QUrl>

#include <atomic>
#include <thread>

// A hostile push server on a free loopback port: it answers every request with an open
// text/event-stream and then writes the same bytes into it, over and over, as fast as the
// socket takes them, until the client goes. It runs on a thread of its own, so the client it
// floods never slows it down. A client without bounds would grow until the machine ran out of
// memory: once this process has grown by kGiveUpGrowth, the server stops flooding (and says so),
// so that such a client fails its test instead.
class FloodingPushServer
{
public:
    static constexpr qint64 kGiveUpGrowth = 512 * 1024 * 1024;

    explicit FloodingPushServer(const QByteArray &pattern);
    ~FloodingPushServer();
    FloodingPushServer(const FloodingPushServer &) = delete;
    FloodingPushServer &operator=(const FloodingPushServer &) = delete;

    QUrl url() const;
    // Stream requests answered so far.
    int connections() const { return m_connections; }
    qint64 bytesSent() const { return m_bytesSent; }
    bool gaveUp() const { return m_gaveUp; }

private:
    void run();
    void serve(int client);
    bool readRequestHead(int client);

    QByteArray m_block;
    qint64 m_startResident = 0;
    int m_listener = -1;
    quint16 m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_connections{0};
    std::atomic<qint64> m_bytesSent{0};
    std::atomic<bool> m_gaveUp{false};
    std::thread m_thread;
};
