#pragma once
// The open push streams (server-sent events), served on one thread of their own so that no
// number of listening devices holds a worker of the calls. A stream belongs to the signed-in
// user who opened it; there are at most so many in all and so many per user, and a device that
// opens its stream again replaces the one it had. Events are written as the socket takes them;
// a reader that falls far behind, hangs up or sends anything is dropped.

#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class PushStreams
{
public:
    struct Bounds
    {
        size_t total = 1000;
        size_t perUser = 4;
    };

    explicit PushStreams(Bounds bounds);
    ~PushStreams();
    PushStreams(const PushStreams &) = delete;
    PushStreams &operator=(const PushStreams &) = delete;

    // A place for the stream of token opened by user, or 0 when a bound is reached.
    std::uint64_t reserve(const std::string &token, std::int64_t user);
    // Gives up a reserved place whose stream was never opened.
    void release(std::uint64_t ticket);
    // The reserved stream goes out on fd, whose HTTP head is written: a comment that it is
    // open, then backlog. False (and fd closed) when the place has been taken back meanwhile.
    bool open(std::uint64_t ticket, int fd, const std::vector<std::string> &backlog);
    // One event to the open stream of token; false when none is open.
    bool send(const std::string &token, const std::string &event);
    // Closes the stream of token unless user opened it (the token now belongs to user).
    void closeUnlessOwnedBy(const std::string &token, std::int64_t user);
    // Closes the stream of token, if there is one.
    void close(const std::string &token);
    const Bounds &bounds() const { return m_bounds; }
    void stop();

    static constexpr std::chrono::seconds keepAliveEvery{15};
    // Bytes a reader may fall behind before it is dropped.
    static constexpr size_t maxPending = 4 << 20;

private:
    struct Stream
    {
        std::string token;
        std::int64_t user = 0;
        int fd = -1; // -1 while only reserved
        std::string pending;
        std::chrono::steady_clock::time_point lastWrite;
    };
    using Streams = std::map<std::uint64_t, Stream>;

    void run();
    // Writes what the socket takes and has the loop wait for room while some is left (waiting:
    // it already does); false when the stream has to be closed.
    bool flush(std::uint64_t ticket, Stream &stream, bool waiting);
    // What the loop waits for on a stream's socket: its reader's input or hang-up, and room to
    // write when writable.
    void watch(int op, std::uint64_t ticket, int fd, bool writable);
    void queue(std::uint64_t ticket, Stream &stream, const std::string &text);
    void close(Streams::iterator it);
    // Keep-alive comments for the streams that have been quiet; the time until the next is due.
    int keepAlive();

    Bounds m_bounds;
    int m_epoll;
    int m_wake;
    std::mutex m_mutex;
    Streams m_streams;
    std::map<std::string, std::uint64_t> m_byToken;
    std::map<std::int64_t, size_t> m_perUser;
    std::uint64_t m_nextTicket = 1;
    bool m_stopped = false;
    std::thread m_thread;
};
