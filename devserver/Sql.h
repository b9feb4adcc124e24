#pragma once
// Thin RAII layer over the SQLite C API. Every value reaches SQL through a bound parameter.

#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

class SqlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using SqlValue = std::variant<std::nullptr_t, std::int64_t, std::string>;

class Statement {
public:
    Statement(sqlite3 *db, const std::string &sql, const std::vector<SqlValue> &values = {});
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    Statement &bind(int index, const SqlValue &value);
    Statement &bindAll(const std::vector<SqlValue> &values);
    // True while a row is available.
    bool step();
    std::string text(int column) const;
    std::int64_t integer(int column) const;
    bool isNull(int column) const;

private:
    sqlite3 *m_db;
    sqlite3_stmt *m_stmt = nullptr;
};

class Database {
public:
    explicit Database(const std::string &path);
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    void execScript(const std::string &sql);
    void exec(const std::string &sql, const std::vector<SqlValue> &values = {});
    std::int64_t insert(const std::string &sql, const std::vector<SqlValue> &values);
    int changes() const;
    std::optional<std::string> scalarText(const std::string &sql, const std::vector<SqlValue> &values = {});
    std::int64_t scalarInt(const std::string &sql, const std::vector<SqlValue> &values = {});
    Statement prepare(const std::string &sql, const std::vector<SqlValue> &values = {});

private:
    sqlite3 *m_db = nullptr;
};
