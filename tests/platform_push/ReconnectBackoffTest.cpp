/*
 * Checks that ReconnectBackoff delays start at the first value, double on each call, stop at the
 * longest, start over after reset(), and never go below the first.
 */
#include "platform/push/ReconnectBackoff.h"

#include <gtest/gtest.h>

#include <vector>

using namespace std::chrono_literals;

namespace {
// Draws count delays in turn and returns them in milliseconds, so a test can compare a whole run
// at once.
std::vector<long long> delays(ReconnectBackoff &backoff, int count)
{
    std::vector<long long> result;
    for (int i = 0; i < count; ++i)
        result.push_back(backoff.nextDelay().count());
    return result;
}

TEST(ReconnectBackoff, DoublesFromOneSecondUpToThirty)
{
    ReconnectBackoff backoff;
    EXPECT_EQ(delays(backoff, 7), (std::vector<long long>{1000, 2000, 4000, 8000, 16000, 30000, 30000}));
}

TEST(ReconnectBackoff, StartsOverAfterReset)
{
    ReconnectBackoff backoff(100ms, 1s);
    delays(backoff, 5);
    backoff.reset();
    EXPECT_EQ(delays(backoff, 2), (std::vector<long long>{100, 200}));
}

TEST(ReconnectBackoff, LongestNeverBelowFirst)
{
    ReconnectBackoff backoff(500ms, 100ms);
    EXPECT_EQ(delays(backoff, 2), (std::vector<long long>{500, 500}));
}
} // namespace
