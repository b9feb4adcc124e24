#pragma once
// Users as sign-in sees them: finding an account, its password MD5, the session sign, the
// device it trusts and the push alias it was last seen with.

#include "Sql.h"

#include <cstdint>
#include <string>

class Accounts
{
public:
    explicit Accounts(Database &db);

    // 0 when no user holds this sign (none given, never issued, or replaced by a later login).
    std::int64_t userForSign(const std::string &sign) const;
    // A login name is a mobile number or a staff number.
    std::int64_t findByLoginName(const std::string &loginName) const;
    std::int64_t findByPhone(const std::string &phone) const;

    std::string column(std::int64_t userId, const char *column) const;
    void setColumn(std::int64_t userId, const char *column, const std::string &value);

    std::string passwordMd5(std::int64_t userId) const { return column(userId, "password_md5"); }
    // A new random sign; the previous one stops working.
    std::string issueSign(std::int64_t userId);

    static std::string randomHex(size_t bytes);
    static std::string randomDigits(size_t count);
    static bool isPhoneNumber(const std::string &text);

private:
    Database &m_db;
};
