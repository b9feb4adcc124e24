#pragma once
// The push channel of this stand-in: devices register a token with an alias; notifications for
// an alias are queued per token and read by that token's server-sent-events stream.

#include <nlohmann/json.hpp>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string>

class PushHub {
public:
    enum class Wait { Event, Timeout, Closed };

    void registerToken(const std::string &token, const std::string &alias);
    // Queues the notification for every token registered under alias; returns how many.
    int pushToAlias(const std::string &alias, const nlohmann::json &notification);
    Wait next(const std::string &token, std::string &event, std::chrono::milliseconds timeout);
    // Wakes every stream so the server can stop.
    void shutdown();

    // {"aps":{"alert":..,"badge":1,"sound":"default"},"extra_key":{"type":..,"msg":{..}}}
    static nlohmann::json notification(int type, const std::string &alert, const nlohmann::json &msg);

    static constexpr size_t maxQueued = 100;
    // The device part of an alias, after the user's phone: the start of the device id, at most
    // this long.
    static constexpr size_t maxDevicePart = 8;

    // True when alias is phone followed by a device part: the only aliases its user may bind.
    static bool isAliasOf(const std::string &alias, const std::string &phone);

private:
    struct Device {
        std::string alias;
        std::deque<std::string> queue;
    };
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::map<std::string, Device> m_devices;
    bool m_closed = false;
};
