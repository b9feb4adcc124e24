/*
 * Keeps the users table behind a small set of queries: finding a user by sign, by login name or by
 * phone, reading and writing single columns, and issuing a fresh random sign. Column names are
 * spliced into the SQL text, so setColumn and column first check them against a fixed set. All
 * other values go in as bound parameters. The random helpers draw from OpenSSL's RAND_bytes and
 * throw when it fails.
 */
#include "Accounts.h"

#include <openssl/rand.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <stdexcept>

namespace {

// Column names are only ever these fixed identifiers, never caller text.
const std::set<std::string> &writableColumns()
{
    // A function-local static is built once, on first use, so the set is ready before any query
    // runs.
    static const std::set<std::string> columns = {
        "name",         "nick_name", "mobile_phone",   "email",     "sex",     "city",      "birthday",
        "head_pic_md5", "staff_no",  "credits",        "signature", "rank",    "tag",       "is_first_login",
        "password_md5", "sign",      "trusted_device", "alias",     "lv2_pwd", "bind_order"};
    return columns;
}

void checkColumn(const char *column)
{
    // Throwing here stops the query text from being built at all when a name is not in the set.
    if (!writableColumns().count(column))
        throw std::invalid_argument(std::string("not a user column: ") + column);
}

} // namespace

Accounts::Accounts(Database &db) : m_db(db) {}

std::int64_t Accounts::userForSign(const std::string &sign) const
{
    if (sign.empty())
        return 0;
    return m_db.scalarInt("SELECT user_id FROM users WHERE sign = ?", {sign});
}

std::int64_t Accounts::findByLoginName(const std::string &loginName) const
{
    if (loginName.empty())
        return 0;
    // ?1 binds the same value twice; when one user's phone equals another's staff number, ORDER BY
    // user_id puts the lowest id first.
    return m_db.scalarInt("SELECT user_id FROM users WHERE mobile_phone = ?1 OR staff_no = ?1 ORDER BY user_id",
                          {loginName});
}

std::int64_t Accounts::findByPhone(const std::string &phone) const
{
    if (phone.empty())
        return 0;
    return m_db.scalarInt("SELECT user_id FROM users WHERE mobile_phone = ?", {phone});
}

std::string Accounts::column(std::int64_t userId, const char *column) const
{
    checkColumn(column);
    // A missing row and a NULL column both come back as an empty string.
    return m_db.scalarText(std::string("SELECT ") + column + " FROM users WHERE user_id = ?", {userId}).value_or("");
}

void Accounts::setColumn(std::int64_t userId, const char *column, const std::string &value)
{
    checkColumn(column);
    m_db.exec(std::string("UPDATE users SET ") + column + " = ? WHERE user_id = ?", {value, userId});
}

std::string Accounts::issueSign(std::int64_t userId)
{
    // 16 random bytes give a 32-character hex sign. Writing it over the old sign is what makes
    // earlier sessions fail userForSign.
    const std::string sign = randomHex(16);
    setColumn(userId, "sign", sign);
    return sign;
}

std::string Accounts::randomHex(size_t bytes)
{
    std::string raw(bytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(raw.data()), int(bytes)) != 1)
        throw std::runtime_error("no random bytes");
    static const char *hex = "0123456789abcdef";
    std::string out;
    for (unsigned char c : raw) {
        // High nibble first, so the byte 0xA7 becomes "a7".
        out += hex[c >> 4];
        out += hex[c & 15];
    }
    return out;
}

std::string Accounts::randomDigits(size_t count)
{
    std::string raw(count, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(raw.data()), int(count)) != 1)
        throw std::runtime_error("no random bytes");
    std::string out;
    for (unsigned char c : raw)
        out += char('0' + c % 10);
    return out;
}

bool Accounts::isPhoneNumber(const std::string &text)
{
    // Exactly 11 ASCII digits, with no '+', spaces or dashes; the cast to unsigned char keeps
    // isdigit defined for bytes above 127.
    return text.size() == 11 && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}
