#pragma once
// The push channel of this stand-in: a signed-in user binds a device token to an alias of their
// own; notifications for an alias go to the open stream of each token bound to it, or wait for
// the token's next stream (the latest maxQueued of them). A user keeps the newest few tokens.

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

    // The token now belongs to owner and is its newest: what waited for another owner is dropped
    // and another owner's stream of it is closed. Beyond the tokens a user keeps, the owner's
    // oldest token goes, with what waited for it and its stream.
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

    // Drops token from the tokens of its owner.
    void forget(const std::string &token, std::int64_t owner);

    PushStreams &m_streams;
    // The app makes a new token on every start, so a user's tokens pile up. A user keeps as many
    // as they may have streams open at once, and the one registering now (5 by default).
    const size_t m_tokensPerUser;
    std::mutex m_mutex;
    std::map<std::string, Device> m_devices;
    // Each user's tokens, oldest first.
    std::map<std::int64_t, std::deque<std::string>> m_tokensOf;
};
