#pragma once
// What drivers do to an order, played through the dev hooks: take, start, finish, expire.
// Each change is pushed to the order's user as a type 4 notification.

#include <cstdint>
#include <optional>
#include <string>

class Database;
class PushHub;

class OrderEvents
{
public:
    OrderEvents(Database &db, PushHub &push);

    // Empty on success, otherwise why the change was refused.
    std::string apply(std::int64_t orderId, const std::string &action, std::optional<std::int64_t> driverId);

private:
    Database &m_db;
    PushHub &m_push;
};
