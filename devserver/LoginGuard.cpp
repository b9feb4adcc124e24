/*
 * Counts wrong passwords per user in a map; the tenth sets a lock deadline, isLocked checks and
 * clears it, and success forgets the user.
 */
#include "LoginGuard.h"

bool LoginGuard::isLocked(std::int64_t user)
{
    const auto it = m_users.find(user);
    if (it == m_users.end() || it->second.wrongInARow < maxWrongPasswords)
        return false;
    if (LimitClock::now() < it->second.lockedUntil)
        return true;
    // The lock has run out: the next ten tries count afresh.
    m_users.erase(it);
    return false;
}

void LoginGuard::failed(std::int64_t user)
{
    State &state = m_users[user];
    // Only the tenth failure sets the deadline; later ones leave it unchanged.
    if (++state.wrongInARow == maxWrongPasswords)
        state.lockedUntil = LimitClock::now() + lockTime;
}

void LoginGuard::succeeded(std::int64_t user)
{
    m_users.erase(user);
}
