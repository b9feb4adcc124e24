#include "HttpServer.h"

#include "HostName.h"

#include <sys/socket.h>

namespace {

struct Serving
{
    OpenConnection *connection = nullptr;
    bool taken = false;
    bool closing = false;
};
thread_local Serving serving;

// The listening thread hands each accepted socket on itself: it only joins the idle ones.
class OnTheListeningThread final : public httplib::TaskQueue
{
public:
    void enqueue(std::function<void()> fn) override { fn(); }
    void shutdown() override {}
};

} // namespace

HttpServer::HttpServer(size_t workers, size_t connectionsPerAddress)
    : m_quota(connectionsPerAddress), m_workers(workers),
      m_idle(headWait, [this](std::unique_ptr<OpenConnection> connection) {
          // Shared so that the task stays copyable, as the queue's std::function needs.
          auto shared = std::make_shared<std::unique_ptr<OpenConnection>>(std::move(connection));
          m_workers.enqueue([this, shared] { serveConnection(std::move(*shared)); });
      })
{
    new_task_queue = [] { return new OnTheListeningThread; };
    set_keep_alive_timeout(headWait.count());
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
    set_pre_routing_handler(
        [this](const httplib::Request &req, httplib::Response &res) { return refuseEarly(req, res); });
    // Called once a response is out: one that told the client the connection closes ends it
    // here too, so that a body left unread is never taken for a next request.
    set_logger([](const httplib::Request &, const httplib::Response &res) {
        serving.closing = serving.closing || res.get_header_value("Connection") == "close";
    });
}

HttpServer::~HttpServer()
{
    stop();
    stopWorkers();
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
    stopWorkers();
}

void HttpServer::stop()
{
    m_idle.stop();
    httplib::Server::stop();
}

void HttpServer::stopWorkers()
{
    // The requests being served are finished first.
    std::call_once(m_workersStopped, [this] { m_workers.shutdown(); });
}

void HttpServer::setRefusalHandler(Handler handler)
{
    m_refusal = std::move(handler);
}

int HttpServer::takeConnection()
{
    if (!serving.connection)
        return -1;
    serving.taken = true;
    return serving.connection->fd();
}

void HttpServer::bodyTaken()
{
    if (serving.connection)
        serving.connection->stream().allowReading(readAhead);
}

bool HttpServer::readAheadSpent()
{
    return serving.connection && serving.connection->stream().allowanceSpent();
}

bool HttpServer::process_and_close_socket(socket_t sock)
{
    auto connection = std::make_unique<OpenConnection>(sock);
    connection->ticket = m_quota.admit(connection->peerAddress());
    // Over its address's share, the connection is closed before it is read.
    if (connection->ticket)
        m_idle.park(std::move(connection));
    return true;
}

httplib::Server::HandlerResponse HttpServer::refuseEarly(const httplib::Request &req, httplib::Response &res)
{
    // The head has been read: from here on a body is read only as the handler takes it.
    serving.connection->stream().allowReading(readAhead);
    switch (serving.connection->head().state()) {
    case RequestHead::State::TargetTooLong:
        res.status = 414;
        break;
    case RequestHead::State::TooLarge:
        res.status = 431;
        break;
    default:
        // Replies write the Host into addresses: it has to be a host.
        if (const std::string host = req.get_header_value("Host"); host.empty() || HostName::isValid(host))
            return HandlerResponse::Unhandled;
        res.status = 400;
        res.set_header("Connection", "close");
        break;
    }
    if (m_refusal)
        m_refusal(req, res);
    return HandlerResponse::Handled;
}

void HttpServer::serveConnection(std::unique_ptr<OpenConnection> connection)
{
    for (;;) {
        // The library reads a refused head's stand-in and is told nothing of what came after.
        const bool refused = connection->head().isRefused();
        if (refused)
            connection->stream().replaceBuffered(connection->head().replacement());
        connection->stream().allowReading(SocketStream::unlimited);
        const bool last = refused || ++connection->requests >= requestsPerConnection || !is_running();
        bool closed = false;
        serving = {connection.get(), false, false};
        const bool ok = process_request(connection->stream(), last, closed, nullptr);
        const Serving served = serving;
        serving = {};
        if (served.taken) {
            connection->release();
            return;
        }
        if (!ok)
            return;
        if (closed || last || served.closing) {
            m_idle.linger(std::move(connection));
            return;
        }
        // A pipelined request already read is served at once; otherwise the connection waits
        // for its next one without holding this worker.
        connection->startNextHead();
        if (connection->head().state() == RequestHead::State::Partial) {
            m_idle.park(std::move(connection));
            return;
        }
    }
}
