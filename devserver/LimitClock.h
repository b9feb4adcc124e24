#pragma once
// The clock that check-code lifetimes, send limits and lockouts run on: the steady clock,
// which the /dev/clock hook can move forward so a test need not wait out a minute or an hour.

#include <chrono>

class LimitClock
{
public:
    using time_point = std::chrono::steady_clock::time_point;

    static time_point now();
    static void advance(std::chrono::seconds by);
};
