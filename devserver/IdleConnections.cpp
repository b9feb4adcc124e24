/*
 * Keeps parked connections in an epoll set watched by one background thread, each held in a map
 * keyed by its socket together with a deadline. park and linger add a connection under the mutex,
 * and the thread wakes on input, on the nearest deadline or on the eventfd. On each wake it lets
 * every reported connection either read into its head or drain its input, and removes those that
 * should leave. Removed connections whose head is no longer Partial go to the resume callback
 * outside the lock, and the rest are closed by being destroyed. stop marks the set stopped, closes
 * everything parked and joins the thread.
 */
#include "IdleConnections.h"

#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <system_error>
#include <vector>

IdleConnections::IdleConnections(std::chrono::milliseconds wait, Resume resume)
    : m_wait(wait), m_resume(std::move(resume)), m_epoll(::epoll_create1(EPOLL_CLOEXEC)),
      m_wake(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
    // Thrown before the thread starts, so there is no thread to join.
    if (m_epoll < 0 || m_wake < 0)
        throw std::system_error(errno, std::generic_category(), "idle connections");
    // The eventfd is watched for reading, so the single write in stop ends an epoll_wait that
    // could otherwise sleep for a whole wait.
    epoll_event wake{};
    wake.events = EPOLLIN;
    wake.data.fd = m_wake;
    ::epoll_ctl(m_epoll, EPOLL_CTL_ADD, m_wake, &wake);
    // Started last, because run uses the epoll set and the eventfd at once.
    m_thread = std::thread([this] { run(); });
}

IdleConnections::~IdleConnections()
{
    // Stopping first ensures the thread no longer waits on m_epoll when it is closed.
    stop();
    ::close(m_wake);
    ::close(m_epoll);
}

void IdleConnections::park(std::unique_ptr<OpenConnection> connection)
{
    add(std::move(connection), m_wait, false);
}

// Shutting down the write side sends the client the end of the reply, while reading stays open so
// its remaining input can be drained.
void IdleConnections::linger(std::unique_ptr<OpenConnection> connection)
{
    ::shutdown(connection->fd(), SHUT_WR);
    add(std::move(connection), lingerTime, true);
}

void IdleConnections::add(std::unique_ptr<OpenConnection> connection, std::chrono::milliseconds wait, bool lingering)
{
    std::lock_guard lock(m_mutex);
    // The connection is destroyed when this returns, which closes its socket.
    if (m_stopped)
        return; // closed with the connection
    const int fd = connection->fd();
    epoll_event event{};
    // EPOLLRDHUP reports a peer's half-close, so receive or drop sees the end of the stream.
    // Level-triggered polling keeps reporting unread data.
    event.events = EPOLLIN | EPOLLRDHUP;
    event.data.fd = fd;
    m_parked[fd] = {std::move(connection), std::chrono::steady_clock::now() + wait, lingering};
    // On failure, erasing the entry destroys the connection and closes it.
    if (::epoll_ctl(m_epoll, EPOLL_CTL_ADD, fd, &event) != 0)
        m_parked.erase(fd);
}

bool IdleConnections::stays(Parked &parked)
{
    // A lingering connection stays until drop sees the end of the stream or an error.
    if (parked.lingering)
        return parked.connection->drop();
    // Example: a peer that sends the rest of its head makes receive true, but the state leaves
    // Partial, so the connection goes.
    return parked.connection->receive() && parked.connection->head().state() == RequestHead::State::Partial;
}

void IdleConnections::stop()
{
    {
        std::lock_guard lock(m_mutex);
        if (m_stopped)
            return;
        m_stopped = true;
        // Clearing under the lock destroys every parked connection, so run, which checks m_stopped
        // under the same lock, never touches one again.
        m_parked.clear();
    }
    // An eventfd write must be an 8-byte counter value; adding 1 makes the fd readable and wakes
    // epoll_wait.
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = ::write(m_wake, &one, sizeof one);
    // Joined outside the lock, because run takes the mutex after waking and would block forever
    // otherwise.
    m_thread.join();
}

int IdleConnections::closeExpired()
{
    const auto now = std::chrono::steady_clock::now();
    // With nothing parked, the thread sleeps one full wait.
    auto next = now + m_wait;
    for (auto it = m_parked.begin(); it != m_parked.end();) {
        // Runs with m_mutex held by run. The descriptor leaves the epoll set before erasing
        // destroys the connection and closes it.
        if (it->second.deadline <= now) {
            ::epoll_ctl(m_epoll, EPOLL_CTL_DEL, it->first, nullptr);
            it = m_parked.erase(it);
        } else {
            next = std::min(next, it->second.deadline);
            ++it;
        }
    }
    // Rounded up so the thread wakes after the deadline, not before. Example: a deadline 1200.3 ms
    // away gives 1201.
    return int(std::chrono::ceil<std::chrono::milliseconds>(next - now).count());
}

void IdleConnections::run()
{
    // At most 256 events per wait; level-triggered epoll reports the rest on later waits.
    std::vector<epoll_event> events(256);
    int timeout = int(m_wait.count());
    for (;;) {
        // On an error, count is -1, so no events are handled, but expired connections are still
        // closed.
        const int count = ::epoll_wait(m_epoll, events.data(), int(events.size()), timeout);
        // Collected and resumed after the lock is released, so the callback can call park or
        // linger, which take the same mutex.
        std::vector<std::unique_ptr<OpenConnection>> ready;
        {
            std::lock_guard lock(m_mutex);
            if (m_stopped)
                return;
            for (int i = 0; i < count; ++i) {
                // The eventfd and connections already removed have no entry and are skipped.
                const auto it = m_parked.find(events[size_t(i)].data.fd);
                if (it == m_parked.end())
                    continue;
                if (stays(it->second))
                    continue;
                ::epoll_ctl(m_epoll, EPOLL_CTL_DEL, it->first, nullptr);
                // A head that is whole or refused is served; the rest (hung up, failed, done
                // lingering) is closed.
                if (!it->second.lingering && it->second.connection->head().state() != RequestHead::State::Partial)
                    ready.push_back(std::move(it->second.connection));
                m_parked.erase(it);
            }
            // Recomputed on every pass, including passes woken by input, so deadlines are never
            // overslept.
            timeout = closeExpired();
        }
        for (auto &connection : ready)
            m_resume(std::move(connection));
    }
}
