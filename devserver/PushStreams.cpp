/*
 * Tracks each stream from a reserved ticket (fd -1) through an open socket to its close, indexed
 * by ticket, by token and counted per user. Callers reserve a ticket, then either open it on a
 * socket or release it. The loop in run, on its own thread, waits on epoll for reader input,
 * hang-ups and room to write, and sends keep-alive comments on a timer. All maps and sockets are
 * guarded by m_mutex, and each removal goes through close(iterator), which keeps the three indexes
 * in step; stop closes every stream, wakes the loop through the eventfd and joins it.
 */
#include "PushStreams.h"

#include <fcntl.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <system_error>

namespace {

const std::string openedComment = ": connected\n\n";
const std::string keepAliveComment = ": keep-alive\n\n";

} // namespace

PushStreams::PushStreams(Bounds bounds)
    : m_bounds(bounds), m_epoll(::epoll_create1(EPOLL_CLOEXEC)), m_wake(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
    if (m_epoll < 0 || m_wake < 0)
        throw std::system_error(errno, std::generic_category(), "push streams");
    epoll_event wake{};
    wake.events = EPOLLIN;
    // So run's lookup of this event finds no stream and skips it; the eventfd only serves to end
    // the wait.
    wake.data.u64 = 0; // no ticket is 0
    ::epoll_ctl(m_epoll, EPOLL_CTL_ADD, m_wake, &wake);
    m_thread = std::thread([this] { run(); });
}

PushStreams::~PushStreams()
{
    stop();
    ::close(m_wake);
    ::close(m_epoll);
}

std::uint64_t PushStreams::reserve(const std::string &token, std::int64_t user)
{
    std::lock_guard lock(m_mutex);
    if (m_stopped)
        return 0;
    // The device has connected again: its earlier stream is stale.
    if (const auto it = m_byToken.find(token); it != m_byToken.end())
        close(m_streams.find(it->second));
    // The stale stream is closed before the bounds are checked, so a reconnecting device frees its
    // own place first.
    if (m_streams.size() >= m_bounds.total || m_perUser[user] >= m_bounds.perUser)
        return 0;
    const std::uint64_t ticket = m_nextTicket++;
    // A reservation has fd -1, nothing pending and lastWrite at the clock's epoch until open.
    m_streams[ticket] = Stream{token, user, -1, {}, {}};
    m_byToken[token] = ticket;
    ++m_perUser[user];
    return ticket;
}

void PushStreams::release(std::uint64_t ticket)
{
    std::lock_guard lock(m_mutex);
    const auto it = m_streams.find(ticket);
    // A stream that was already opened is left alone; only a reservation never opened is given
    // back.
    if (it != m_streams.end() && it->second.fd < 0)
        close(it);
}

bool PushStreams::open(std::uint64_t ticket, int fd, const std::vector<std::string> &backlog)
{
    std::lock_guard lock(m_mutex);
    const auto it = m_streams.find(ticket);
    // The ticket may have been closed meanwhile by a newer reserve of the same token, a close of
    // its token or stop; fd is then closed here all the same.
    if (it == m_streams.end() || m_stopped) {
        ::shutdown(fd, SHUT_RDWR);
        ::close(fd);
        return false;
    }
    Stream &stream = it->second;
    stream.fd = fd;
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    // Added without EPOLLOUT; queue sees an empty pending and passes waiting false, so flush turns
    // on EPOLLOUT only if the first text does not all fit.
    watch(EPOLL_CTL_ADD, ticket, fd, false);
    std::string first = openedComment;
    for (const auto &data : backlog)
        first += "data: " + data + "\n\n";
    queue(ticket, stream, first);
    return true;
}

bool PushStreams::send(const std::string &token, const std::string &event)
{
    std::lock_guard lock(m_mutex);
    const auto found = m_byToken.find(token);
    if (found == m_byToken.end())
        return false;
    const std::uint64_t ticket = found->second;
    // m_byToken only names tickets still in m_streams, since reserve closes the old ticket before
    // replacing it and close(iterator) removes both together, so at() finds it.
    Stream &stream = m_streams.at(ticket);
    if (stream.fd < 0)
        return false;
    queue(ticket, stream, "data: " + event + "\n\n");
    return m_streams.count(ticket) != 0; // a stream that could not take it is closed
}

void PushStreams::closeUnlessOwnedBy(const std::string &token, std::int64_t user)
{
    std::lock_guard lock(m_mutex);
    const auto found = m_byToken.find(token);
    if (found == m_byToken.end())
        return;
    const auto it = m_streams.find(found->second);
    // The ticket came from m_byToken, so the stream exists.
    if (it->second.user != user)
        close(it);
}

void PushStreams::close(const std::string &token)
{
    std::lock_guard lock(m_mutex);
    if (const auto found = m_byToken.find(token); found != m_byToken.end())
        close(m_streams.find(found->second));
}

void PushStreams::stop()
{
    {
        std::lock_guard lock(m_mutex);
        if (m_stopped)
            return;
        m_stopped = true;
        while (!m_streams.empty())
            close(m_streams.begin());
    }
    const std::uint64_t one = 1;
    // Written after the lock is released, so the woken loop can take the lock, see m_stopped and
    // return before the join.
    [[maybe_unused]] const auto written = ::write(m_wake, &one, sizeof one);
    m_thread.join();
}

void PushStreams::queue(std::uint64_t ticket, Stream &stream, const std::string &text)
{
    // With maxPending at 4 MiB, a reader whose unsent bytes plus the new text would pass that is
    // dropped instead of buffering more.
    if (stream.pending.size() + text.size() > maxPending) {
        close(m_streams.find(ticket));
        return;
    }
    // The loop waits for room to write exactly while something is left unsent.
    const bool waiting = !stream.pending.empty();
    stream.pending += text;
    // Passing the old state lets flush change the epoll mask only when it flips.
    if (!flush(ticket, stream, waiting))
        close(m_streams.find(ticket));
}

bool PushStreams::flush(std::uint64_t ticket, Stream &stream, bool waiting)
{
    while (!stream.pending.empty()) {
        const ssize_t n = ::send(stream.fd, stream.pending.data(), stream.pending.size(), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break; // the socket is full: the loop writes the rest as it drains
        // A zero-byte send or any error other than EINTR and EAGAIN ends the stream.
        if (n <= 0)
            return false;
        stream.pending.erase(0, size_t(n));
        stream.lastWrite = std::chrono::steady_clock::now();
    }
    // Keeps EPOLLOUT on exactly while pending is non-empty, touching epoll only when that changes.
    if (const bool left = !stream.pending.empty(); left != waiting)
        watch(EPOLL_CTL_MOD, ticket, stream.fd, left);
    return true;
}

void PushStreams::watch(int op, std::uint64_t ticket, int fd, bool writable)
{
    epoll_event event{};
    event.events = EPOLLIN | EPOLLRDHUP | (writable ? EPOLLOUT : 0u);
    event.data.u64 = ticket;
    ::epoll_ctl(m_epoll, op, fd, &event);
}

void PushStreams::close(Streams::iterator it)
{
    Stream &stream = it->second;
    if (stream.fd >= 0) {
        ::epoll_ctl(m_epoll, EPOLL_CTL_DEL, stream.fd, nullptr);
        ::shutdown(stream.fd, SHUT_RDWR);
        ::close(stream.fd);
    }
    // The token index is dropped only if it still names this ticket.
    if (const auto byToken = m_byToken.find(stream.token); byToken != m_byToken.end() && byToken->second == it->first)
        m_byToken.erase(byToken);
    // A count reaching zero is erased, so m_perUser holds only users with streams or reservations.
    if (--m_perUser[stream.user] == 0)
        m_perUser.erase(stream.user);
    m_streams.erase(it);
}

int PushStreams::keepAlive()
{
    const auto now = std::chrono::steady_clock::now();
    auto next = now + keepAliveEvery;
    // Tickets are gathered first because queue may close a stream and erase it from m_streams
    // during the loop.
    std::vector<std::uint64_t> quiet;
    for (auto &[ticket, stream] : m_streams) {
        if (stream.fd < 0)
            continue;
        // lastWrite moves only when bytes are actually sent, so a stream whose socket stays full
        // keeps being seen as quiet.
        if (now - stream.lastWrite >= keepAliveEvery)
            quiet.push_back(ticket);
        else
            next = std::min(next, stream.lastWrite + keepAliveEvery);
    }
    for (const std::uint64_t ticket : quiet) {
        if (const auto it = m_streams.find(ticket); it != m_streams.end())
            queue(ticket, it->second, keepAliveComment);
    }
    // Rounded up: a stream due in 1.2 ms gives a 2 ms wait, so the loop does not wake before it is
    // due.
    return int(std::chrono::ceil<std::chrono::milliseconds>(next - now).count());
}

void PushStreams::run()
{
    std::vector<epoll_event> events(256);
    int timeout = int(std::chrono::milliseconds(keepAliveEvery).count());
    for (;;) {
        // Waits without the lock so other threads can reserve, open and send meanwhile; on an
        // interrupted wait count is -1 and only the keep-alives run.
        const int count = ::epoll_wait(m_epoll, events.data(), int(events.size()), timeout);
        std::lock_guard lock(m_mutex);
        if (m_stopped)
            return;
        for (int i = 0; i < count; ++i) {
            const epoll_event &event = events[size_t(i)];
            // The eventfd's 0 and tickets closed since the wait find nothing here.
            const auto it = m_streams.find(event.data.u64);
            if (it == m_streams.end())
                continue;
            // A stream's reader only listens: anything it sends, or its hanging up, ends the stream.
            if (event.events & (EPOLLIN | EPOLLRDHUP | EPOLLHUP | EPOLLERR)) {
                close(it);
                continue;
            }
            if ((event.events & EPOLLOUT) && !flush(it->first, it->second, true))
                close(it);
        }
        timeout = keepAlive();
    }
}
