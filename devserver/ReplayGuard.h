#pragma once
// Calls that carry a password are keyed by their transmissionId, whose last 17 digits are the
// client's local time "yyyyMMddHHmmssSSS"; the password field is hashed with that very id. So
// a captured call cannot be sent again: an id whose time is more than five minutes away from
// ours, or that an accepted call has already used, is refused.

#include <ctime>
#include <map>
#include <string>

class ReplayGuard
{
public:
    static constexpr std::time_t windowSeconds = 5 * 60;

    bool isFresh(const std::string &transmissionId);
    // Marks the id of an accepted call as used.
    void spend(const std::string &transmissionId);

private:
    void forgetStale(std::time_t now);

    std::multimap<std::time_t, std::string> m_byTime;
    std::map<std::string, std::time_t> m_spent;
};
