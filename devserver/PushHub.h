#pragma once
// The push channel of this stand-in: a signed-in user binds a device token to an alias of their
// own; notifications for an alias go to the open stream of each token bound to it, or wait for
// the token's next stream (the latest maxQueued of them).

#include "PushStreams.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>

class PushHub
{
public:
    explicit PushHub(PushStreams &streams);

    // The token now belongs to owner: what waited for another owner is dropped and another
    // owner's stream of it is closed.
    void registerToken(const std::string &token, const std::string &alias, std::int64_t owner);
    // False when the token belongs to another user.
    bool mayListen(const std::string &token, std::int64_t user);
    // Sends or queues the notification for every token bound to alias; returns how many.
    int pushToAlias(const std::string &alias, const nlohmann::json &notification);
    // The reserved stream of token goes out on fd, with what waited for it first.
    void openStream(std::uint64_t ticket, const std::string &token, int fd);

    // {"aps":{"alert":..,"badge":1,"sound":"default"},"extra_key":{"type":..,"msg":{..}}}
    static nlohmann::json notification(int type, const std::string &alert, const nlohmann::json &msg);

    static constexpr size_t maxQueued = 100;
    // The device part of an alias, after the user's phone: the start of the device id, at most
    // this long.
    static constexpr size_t maxDevicePart = 8;

    // True when alias is phone followed by a device part: the only aliases its user may bind.
    static bool isAliasOf(const std::string &alias, const std::string &phone);

private:
    struct Device
    {
        std::string alias;
        std::int64_t owner = 0;
        std::deque<std::string> queue;
    };

    PushStreams &m_streams;
    std::mutex m_mutex;
    std::map<std::string, Device> m_devices;
};
