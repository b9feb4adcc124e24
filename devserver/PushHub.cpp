/*
 * Keeps, per device token, the alias and owner it was last registered with and the events waiting
 * for it, and hands delivery to PushStreams. Each member function that touches this state takes
 * m_mutex and then calls into PushStreams, which takes its own lock, so the order is always hub
 * first, streams second.
 */
#include "PushHub.h"

#include <algorithm>
#include <vector>

// One more than the per-user stream bound: with the default perUser of 4, a user keeps 5 tokens.
PushHub::PushHub(PushStreams &streams) : m_streams(streams), m_tokensPerUser(streams.bounds().perUser + 1) {}

void PushHub::registerToken(const std::string &token, const std::string &alias, std::int64_t owner)
{
    std::lock_guard lock(m_mutex);
    Device &device = m_devices[token];
    // A token moving to another owner loses what was queued for the previous one; registering
    // again with the same owner keeps its queue.
    if (device.owner != owner)
        device.queue.clear();
    // Removing the token from its old owner's list first, even when the owner is the same, keeps
    // each token in at most one list and only once, so the push below makes it the newest.
    forget(token, device.owner);
    device.alias = alias;
    device.owner = owner;
    m_streams.closeUnlessOwnedBy(token, owner);

    auto &tokens = m_tokensOf[owner];
    tokens.push_back(token);
    // The token just pushed is at the back, so eviction only reaches older tokens of this owner.
    while (tokens.size() > m_tokensPerUser) {
        m_devices.erase(tokens.front());
        m_streams.close(tokens.front());
        tokens.pop_front();
    }
}

void PushHub::forget(const std::string &token, std::int64_t owner)
{
    const auto it = m_tokensOf.find(owner);
    if (it == m_tokensOf.end())
        return;
    auto &tokens = it->second;
    tokens.erase(std::remove(tokens.begin(), tokens.end(), token), tokens.end());
    if (tokens.empty())
        m_tokensOf.erase(it);
}

bool PushHub::mayListen(const std::string &token, std::int64_t user)
{
    std::lock_guard lock(m_mutex);
    const auto it = m_devices.find(token);
    return it == m_devices.end() || it->second.owner == user;
}

int PushHub::pushToAlias(const std::string &alias, const nlohmann::json &notification)
{
    if (alias.empty())
        return 0;
    const std::string event = notification.dump();
    int delivered = 0;
    std::lock_guard lock(m_mutex);
    for (auto &[token, device] : m_devices) {
        if (device.alias != alias)
            continue;
        ++delivered;
        // delivered counts every token bound to the alias, whether the event went out on a stream
        // or was queued.
        if (m_streams.send(token, event))
            continue;
        // At maxQueued (100) waiting events, the oldest is dropped to make room for the new one.
        if (device.queue.size() >= maxQueued)
            device.queue.pop_front();
        device.queue.push_back(event);
    }
    return delivered;
}

void PushHub::openStream(std::uint64_t ticket, const std::string &token, int fd)
{
    std::lock_guard lock(m_mutex);
    const auto it = m_devices.find(token);
    if (it == m_devices.end()) {
        m_streams.open(ticket, fd, {});
        return;
    }
    const std::vector<std::string> backlog(it->second.queue.begin(), it->second.queue.end());
    // The queue is emptied only when the stream really opened; a refused open leaves it for the
    // next stream.
    if (m_streams.open(ticket, fd, backlog))
        it->second.queue.clear();
}

nlohmann::json PushHub::notification(int type, const std::string &alert, const nlohmann::json &msg)
{
    return {{"aps", {{"alert", alert}, {"badge", 1}, {"sound", "default"}}},
            {"extra_key", {{"type", type}, {"msg", msg}}}};
}

bool PushHub::isAliasOf(const std::string &alias, const std::string &phone)
{
    // For phone "123", aliases "123a" through "123abcdefgh" (1 to 8 device characters) pass, while
    // "123" alone, a longer alias or one with another prefix fails.
    return !phone.empty() && alias.size() > phone.size() && alias.size() <= phone.size() + maxDevicePart
           && alias.compare(0, phone.size(), phone) == 0;
}
