#pragma once
// Turns stored rows into the JSON records of the wire: users, drivers with their cars,
// orders, carpools with creator and members. Every value is a text. One Records serves one
// reply, so a user or driver who appears again in it is read once.

#include "Sql.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <string>

class Records
{
public:
    Records(Database &db, std::string origin);

    nlohmann::json user(std::int64_t userId) const;
    nlohmann::json driver(std::int64_t driverId) const;
    nlohmann::json order(std::int64_t orderId) const;
    nlohmann::json carpool(std::int64_t carpoolId) const;

    std::string pictureUrl(const std::string &md5) const;

private:
    nlohmann::json userFromRow(const Statement &row) const;
    nlohmann::json readDriver(std::int64_t driverId) const;

    Database &m_db;
    std::string m_origin;
    mutable std::map<std::int64_t, nlohmann::json> m_users;
    mutable std::map<std::int64_t, nlohmann::json> m_drivers;
};
