#include "Sql.h"

Statement::Statement(sqlite3 *db, const std::string &sql, const std::vector<SqlValue> &values) : m_db(db)
{
    if (sqlite3_prepare_v2(db, sql.c_str(), int(sql.size()), &m_stmt, nullptr) != SQLITE_OK)
        throw SqlError(std::string("prepare: ") + sqlite3_errmsg(db));
    bindAll(values);
}

Statement::~Statement()
{
    sqlite3_finalize(m_stmt);
}

Statement &Statement::bind(int index, const SqlValue &value)
{
    int rc = SQLITE_OK;
    if (std::holds_alternative<std::nullptr_t>(value))
        rc = sqlite3_bind_null(m_stmt, index);
    else if (const auto *i = std::get_if<std::int64_t>(&value))
        rc = sqlite3_bind_int64(m_stmt, index, *i);
    else {
        const auto &s = std::get<std::string>(value);
        rc = sqlite3_bind_text(m_stmt, index, s.data(), int(s.size()), SQLITE_TRANSIENT);
    }
    if (rc != SQLITE_OK)
        throw SqlError(std::string("bind: ") + sqlite3_errmsg(m_db));
    return *this;
}

Statement &Statement::bindAll(const std::vector<SqlValue> &values)
{
    for (size_t i = 0; i < values.size(); ++i)
        bind(int(i) + 1, values[i]);
    return *this;
}

bool Statement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    throw SqlError(std::string("step: ") + sqlite3_errmsg(m_db));
}

std::string Statement::text(int column) const
{
    const auto *p = sqlite3_column_text(m_stmt, column);
    return p ? std::string(reinterpret_cast<const char *>(p), size_t(sqlite3_column_bytes(m_stmt, column)))
             : std::string();
}

std::int64_t Statement::integer(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}

bool Statement::isNull(int column) const
{
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

Database::Database(const std::string &path)
{
    if (sqlite3_open(path.c_str(), &m_db) != SQLITE_OK) {
        const std::string message = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        sqlite3_close(m_db);
        throw SqlError("open " + path + ": " + message);
    }
    execScript("PRAGMA foreign_keys = ON; PRAGMA journal_mode = WAL;");
}

Database::~Database()
{
    sqlite3_close(m_db);
}

void Database::execScript(const std::string &sql)
{
    char *error = nullptr;
    if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw SqlError(message);
    }
}

void Database::exec(const std::string &sql, const std::vector<SqlValue> &values)
{
    Statement st(m_db, sql, values);
    while (st.step()) {
    }
}

std::int64_t Database::insert(const std::string &sql, const std::vector<SqlValue> &values)
{
    exec(sql, values);
    return sqlite3_last_insert_rowid(m_db);
}

int Database::changes() const
{
    return sqlite3_changes(m_db);
}

std::optional<std::string> Database::scalarText(const std::string &sql, const std::vector<SqlValue> &values)
{
    Statement st(m_db, sql, values);
    if (!st.step() || st.isNull(0))
        return std::nullopt;
    return st.text(0);
}

std::int64_t Database::scalarInt(const std::string &sql, const std::vector<SqlValue> &values)
{
    Statement st(m_db, sql, values);
    return st.step() ? st.integer(0) : 0;
}

Statement Database::prepare(const std::string &sql, const std::vector<SqlValue> &values)
{
    return Statement(m_db, sql, values);
}
