/*
 * Checks the time embedded in an id against the clock and remembers spent ids until they age out
 * of the window. m_spent answers lookups by id, and m_byTime orders the same ids by time so the
 * oldest go first; spend adds to both, forgetStale removes from both.
 */
#include "ReplayGuard.h"

#include "Clock.h"

#include <cstdlib>
#include <optional>

namespace {

constexpr size_t timeDigits = 17;

std::optional<std::time_t> timeOf(const std::string &transmissionId)
{
    if (transmissionId.size() < timeDigits)
        return std::nullopt;
    const std::string time = transmissionId.substr(transmissionId.size() - timeDigits);
    // Clock::parse checks the first 14 characters; only the last 3 need this digit check.
    if (time.find_first_not_of("0123456789", 14) != std::string::npos)
        return std::nullopt;
    return Clock::parse(time.substr(0, 14)); // nothing unless a real moment
}

} // namespace

bool ReplayGuard::isFresh(const std::string &transmissionId)
{
    const std::time_t now = Clock::now();
    forgetStale(now);
    const auto time = timeOf(transmissionId);
    // The window holds both ways: an id up to 300 seconds ahead of our clock is accepted too.
    return time && std::llabs(static_cast<long long>(now - *time)) <= windowSeconds && !m_spent.count(transmissionId);
}

void ReplayGuard::spend(const std::string &transmissionId)
{
    const auto time = timeOf(transmissionId);
    // An unparseable or already spent id adds nothing, so each id is in m_byTime at most once.
    if (!time || !m_spent.emplace(transmissionId, *time).second)
        return;
    m_byTime.emplace(*time, transmissionId);
}

void ReplayGuard::forgetStale(std::time_t now)
{
    // An id this old is refused for its time alone.
    while (!m_byTime.empty() && m_byTime.begin()->first < now - windowSeconds) {
        // Ids timed ahead of our clock stay until their time falls out of the window.
        m_spent.erase(m_byTime.begin()->second);
        m_byTime.erase(m_byTime.begin());
    }
}
