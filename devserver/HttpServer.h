#pragma once
// The HTTP library's server with this program's handling of connections: workers serve
// requests only, a kept-alive connection waits for its next request among the idle ones
// (IdleConnections) rather than on a worker, stop closes idle connections at once, the port is
// bound without port reuse, and a handler may take its connection out of HTTP (a push stream).

#include "IdleConnections.h"

#include <httplib.h>

#include <memory>
#include <string>

class HttpServer final : public httplib::Server
{
public:
    explicit HttpServer(size_t workers);
    ~HttpServer() override;

    // Binds host:port (0: any free port); the port, or -1 with errno set when it cannot.
    int bindTo(const std::string &host, int port);
    // Serves until stop().
    void serve();
    void stop();

    // Within a handler, while its response is written: the connection is not used for HTTP
    // again once the response is out; its socket now belongs to the caller.
    static int takeConnection();

    static constexpr std::chrono::seconds keepAlive{5};
    static constexpr size_t requestsPerConnection = 100;

private:
    bool process_and_close_socket(socket_t sock) override;
    void serveConnection(std::unique_ptr<OpenConnection> connection);

    size_t m_workers;
    httplib::TaskQueue *m_queue = nullptr;
    IdleConnections m_idle;
};
