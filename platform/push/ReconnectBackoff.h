#pragma once

#include <chrono>

// Delays between reconnection attempts: the first delay, doubling on every further attempt up
// to the longest, and back to the first once a connection has succeeded.
class ReconnectBackoff
{
public:
    using Delay = std::chrono::milliseconds;

    explicit ReconnectBackoff(Delay first = std::chrono::seconds(1), Delay longest = std::chrono::seconds(30));

    // The delay before the next attempt; each call lengthens the one after it.
    Delay nextDelay();
    void reset();

private:
    Delay m_first;
    Delay m_longest;
    Delay m_next;
};
