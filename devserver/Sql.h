#pragma once
// Thin RAII layer over the SQLite C API. Every value reaches SQL through a bound parameter, and
// each statement text is compiled once and kept for its next use.

#include <sqlite3.h>

#include <cstdint>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

class SqlError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

using SqlValue = std::variant<std::nullptr_t, std::int64_t, std::string>;

class Database;

class Statement
{
public:
    // Hands the compiled statement back to its database for the next use of the same text.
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
    friend class Database;
    using Spares = std::vector<sqlite3_stmt *>;
    Statement(Database &db, sqlite3_stmt *stmt, Spares &home, const std::vector<SqlValue> &values);

    Database &m_db;
    sqlite3_stmt *m_stmt;
    Spares &m_home;
};

class Database
{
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
    // The FTS5 of this connection, to make a tokenizer known to it.
    fts5_api *fts5();

    // While on, every distinct statement prepared is kept, so that its query plan can be shown.
    void recordStatements(bool on);
    struct Plan
    {
        std::string sql;
        std::vector<std::string> steps; // EXPLAIN QUERY PLAN's details, as "SEARCH orders USING INDEX ..."
    };
    std::vector<Plan> recordedPlans();

private:
    friend class Statement;
    Statement statement(const std::string &sql, const std::vector<SqlValue> &values, bool record = true);
    void giveBack(sqlite3_stmt *stmt, Statement::Spares &home);
    [[noreturn]] void fail(const char *what) const;

    sqlite3 *m_db = nullptr;
    std::mutex m_mutex;
    // Compiled statements not in use, by their text.
    std::unordered_map<std::string, Statement::Spares> m_spares;
    bool m_recording = false;
    std::set<std::string> m_recorded;
};

// All of a piece of work or none of it: BEGIN when made, COMMIT on commit(), ROLLBACK when it
// goes without.
class Transaction
{
public:
    explicit Transaction(Database &db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();

private:
    Database &m_db;
    bool m_done = false;
};
