#pragma once
// The HTTP library's server with this program's handling of connections: workers serve
// requests only. A connection waits for the head of each request among the idle ones
// (IdleConnections), not on a worker, and is served once its head is whole; a head over its
// bounds or with a Host that names no host is refused before any route. Each client address
// has a share of the open connections. While a body is read, the library reads only so far
// ahead of what the handler takes. Stop closes idle connections at once, the port is bound
// without port reuse, and a handler may take its connection out of HTTP (a push stream).

#include "AddressQuota.h"
#include "IdleConnections.h"

#include <httplib.h>

#include <memory>
#include <mutex>
#include <string>

class HttpServer final : public httplib::Server
{
public:
    HttpServer(size_t workers, size_t connectionsPerAddress);
    ~HttpServer() override;

    // Binds host:port (0: any free port); the port, or -1 with errno set when it cannot.
    int bindTo(const std::string &host, int port);
    // Serves until stop().
    void serve();
    void stop();

    // Answers a request refused before routing: res.status is set (400 for a bad Host, 414 or
    // 431 for a head over its bounds); the handler gives the body. The connection closes after.
    void setRefusalHandler(Handler handler);

    // Within a handler, while its response is written: the connection is not used for HTTP
    // again once the response is out; its socket now belongs to the caller.
    static int takeConnection();
    // Within a handler reading its body: it has taken what it was given, so the library may read
    // on (readAhead more bytes).
    static void bodyTaken();
    // Within a handler whose body reader failed: true when the library had read readAhead bytes
    // with nothing given to the handler (a part's headers, a chunk's size line that never end).
    static bool readAheadSpent();

    static constexpr std::chrono::seconds headWait{5};
    static constexpr size_t requestsPerConnection = 100;
    static constexpr size_t readAhead = 8 << 10;

private:
    bool process_and_close_socket(socket_t sock) override;
    void serveConnection(std::unique_ptr<OpenConnection> connection);
    HandlerResponse refuseEarly(const httplib::Request &req, httplib::Response &res);
    void stopWorkers();

    AddressQuota m_quota;
    httplib::ThreadPool m_workers;
    std::once_flag m_workersStopped;
    IdleConnections m_idle;
    Handler m_refusal;
};
