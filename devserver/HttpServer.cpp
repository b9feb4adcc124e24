#include "HttpServer.h"

#include <sys/socket.h>

namespace {

struct Serving
{
    OpenConnection *connection = nullptr;
    bool taken = false;
};
thread_local Serving serving;

} // namespace

HttpServer::HttpServer(size_t workers)
    : m_workers(workers), m_idle(keepAlive, [this](std::unique_ptr<OpenConnection> connection) {
          // Shared so that the task stays copyable, as the queue's std::function needs.
          auto shared = std::make_shared<std::unique_ptr<OpenConnection>>(std::move(connection));
          m_queue->enqueue([this, shared] { serveConnection(std::move(*shared)); });
      })
{
    new_task_queue = [this] {
        m_queue = new httplib::ThreadPool(m_workers);
        return m_queue;
    };
    set_keep_alive_timeout(keepAlive.count());
    set_keep_alive_max_count(requestsPerConnection);
    set_read_timeout(OpenConnection::readTimeout.count());
    set_write_timeout(OpenConnection::writeTimeout.count());
    set_tcp_nodelay(true);
    // The library's default adds SO_REUSEPORT, with which a second server on the same port also
    // starts and takes half the connections. Address reuse alone still allows a quick restart.
    set_socket_options([](socket_t sock) {
        const int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
}

HttpServer::~HttpServer()
{
    stop();
}

int HttpServer::bindTo(const std::string &host, int port)
{
    const int bound = port == 0 ? bind_to_any_port(host) : (bind_to_port(host, port) ? port : -1);
    // The library listens with a queue of 5: a burst of clients connecting at once would wait
    // for their connection to be retried, a second and more later. Listening again sets the
    // queue's length.
    if (bound > 0)
        ::listen(svr_sock_, SOMAXCONN);
    return bound;
}

void HttpServer::serve()
{
    listen_after_bind();
}

void HttpServer::stop()
{
    m_idle.stop();
    httplib::Server::stop();
}

int HttpServer::takeConnection()
{
    if (!serving.connection)
        return -1;
    serving.taken = true;
    return serving.connection->fd();
}

bool HttpServer::process_and_close_socket(socket_t sock)
{
    serveConnection(std::make_unique<OpenConnection>(sock));
    return true;
}

void HttpServer::serveConnection(std::unique_ptr<OpenConnection> connection)
{
    for (;;) {
        const bool last = ++connection->requests >= requestsPerConnection || !is_running();
        bool closed = false;
        serving = {connection.get(), false};
        const bool ok = process_request(connection->stream(), last, closed, nullptr);
        const bool taken = serving.taken;
        serving = {};
        if (taken) {
            connection->release();
            return;
        }
        if (!ok || closed || last)
            return;
        // A pipelined request already read is served at once; otherwise the connection waits
        // for its next one without holding this worker.
        if (!connection->stream().hasBuffered()) {
            m_idle.park(std::move(connection));
            return;
        }
    }
}
