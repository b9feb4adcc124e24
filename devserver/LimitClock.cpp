/*
 * Offsets the steady clock by a process-wide count of seconds held in an atomic, so any thread can
 * read it while advance changes it.
 */
#include "LimitClock.h"

#include <atomic>

namespace {
std::atomic<std::chrono::seconds::rep> offsetSeconds{0};
}

LimitClock::time_point LimitClock::now()
{
    return std::chrono::steady_clock::now() + std::chrono::seconds(offsetSeconds.load());
}

void LimitClock::advance(std::chrono::seconds by)
{
    offsetSeconds += by.count();
}
