#pragma once
// Stops password guessing: ten wrong passwords in a row (at login or as the old password of a
// change) lock the account for fifteen minutes, during which even the right password is
// refused. A right password starts the count afresh.

#include "LimitClock.h"

#include <chrono>
#include <cstdint>
#include <map>

class LoginGuard
{
public:
    static constexpr int maxWrongPasswords = 10;
    static constexpr std::chrono::minutes lockTime{15};

    bool isLocked(std::int64_t user);
    void failed(std::int64_t user);
    void succeeded(std::int64_t user);

private:
    struct State
    {
        int wrongInARow = 0;
        LimitClock::time_point lockedUntil{};
    };
    std::map<std::int64_t, State> m_users;
};
