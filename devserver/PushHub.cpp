#include "PushHub.h"

void PushHub::registerToken(const std::string &token, const std::string &alias)
{
    std::lock_guard lock(m_mutex);
    m_devices[token].alias = alias;
}

int PushHub::pushToAlias(const std::string &alias, const nlohmann::json &notification)
{
    if (alias.empty())
        return 0;
    int delivered = 0;
    {
        std::lock_guard lock(m_mutex);
        for (auto &[token, device] : m_devices) {
            if (device.alias != alias)
                continue;
            if (device.queue.size() >= maxQueued)
                device.queue.pop_front();
            device.queue.push_back(notification.dump());
            ++delivered;
        }
    }
    m_changed.notify_all();
    return delivered;
}

PushHub::Wait PushHub::next(const std::string &token, std::string &event, std::chrono::milliseconds timeout)
{
    std::unique_lock lock(m_mutex);
    const bool woke = m_changed.wait_for(lock, timeout, [&] {
        if (m_closed)
            return true;
        const auto it = m_devices.find(token);
        return it != m_devices.end() && !it->second.queue.empty();
    });
    if (m_closed)
        return Wait::Closed;
    if (!woke)
        return Wait::Timeout;
    auto &queue = m_devices[token].queue;
    event = queue.front();
    queue.pop_front();
    return Wait::Event;
}

void PushHub::shutdown()
{
    {
        std::lock_guard lock(m_mutex);
        m_closed = true;
    }
    m_changed.notify_all();
}

nlohmann::json PushHub::notification(int type, const std::string &alert, const nlohmann::json &msg)
{
    return {{"aps", {{"alert", alert}, {"badge", 1}, {"sound", "default"}}},
            {"extra_key", {{"type", type}, {"msg", msg}}}};
}

bool PushHub::isAliasOf(const std::string &alias, const std::string &phone)
{
    return !phone.empty() && alias.size() > phone.size() && alias.size() <= phone.size() + maxDevicePart
           && alias.compare(0, phone.size(), phone) == 0;
}
