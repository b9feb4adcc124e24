/*
 * Implements the statement cache. Database::statement takes a compiled statement for the SQL text
 * from m_spares, compiling one only when none is spare. The Statement wrapping it binds the
 * values, is stepped by the caller, and on destruction is reset and pushed back onto the same
 * list. m_mutex guards only the spare lists and the recording state, and is released before
 * binding and stepping. SQLite failures end in an SqlError carrying SQLite's message.
 */
#include "Sql.h"

Statement::Statement(Database &db, sqlite3_stmt *stmt, Spares &home, const std::vector<SqlValue> &values)
    : m_db(db), m_stmt(stmt), m_home(home)
{
    try {
        bindAll(values);
    } catch (...) {
        // A constructor that throws runs no destructor, so the borrowed statement is handed back
        // here before the error propagates.
        m_db.giveBack(m_stmt, m_home);
        throw;
    }
}

Statement::~Statement()
{
    m_db.giveBack(m_stmt, m_home);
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
        // SQLITE_TRANSIENT makes SQLite copy the text, so the values passed in may go once binding
        // ends. Parameters are numbered from 1, as bindAll counts them.
        rc = sqlite3_bind_text(m_stmt, index, s.data(), int(s.size()), SQLITE_TRANSIENT);
    }
    if (rc != SQLITE_OK)
        m_db.fail("bind");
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
    // Any other result, such as busy, a constraint or an I/O error, throws, since fail never
    // returns.
    m_db.fail("step");
}

std::string Statement::text(int column) const
{
    const auto *p = sqlite3_column_text(m_stmt, column);
    // A NULL column reads as an empty string. The length comes from sqlite3_column_bytes, called
    // after the text as SQLite requires, so embedded zero bytes are kept.
    return p ? std::string(reinterpret_cast<const char *>(p), size_t(sqlite3_column_bytes(m_stmt, column)))
             : std::string();
}

std::int64_t Statement::integer(int column) const
{
    // NULL reads as 0.
    return sqlite3_column_int64(m_stmt, column);
}

bool Statement::isNull(int column) const
{
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

Database::Database(const std::string &path)
{
    if (sqlite3_open(path.c_str(), &m_db) != SQLITE_OK) {
        // sqlite3_open can hand back a handle even when it fails, and that handle must be closed.
        // Only a null handle means memory ran out.
        const std::string message = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        sqlite3_close(m_db);
        throw SqlError("open " + path + ": " + message);
    }
    // SQLite leaves foreign keys off unless each connection turns them on. The ON DELETE CASCADE
    // in the store's schema acts only because of this.
    execScript("PRAGMA foreign_keys = ON; PRAGMA journal_mode = WAL;");
}

Database::~Database()
{
    for (auto &[sql, spares] : m_spares) {
        for (sqlite3_stmt *stmt : spares)
            sqlite3_finalize(stmt);
    }
    sqlite3_close(m_db);
}

void Database::fail(const char *what) const
{
    throw SqlError(std::string(what) + ": " + sqlite3_errmsg(m_db));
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

Statement Database::statement(const std::string &sql, const std::vector<SqlValue> &values, bool record)
{
    std::unique_lock lock(m_mutex);
    if (m_recording && record)
        m_recorded.insert(sql);
    // Holding this reference past the unlock is sound, because unordered_map never invalidates
    // element references on insertion or rehash.
    Statement::Spares &spares = m_spares[sql];
    sqlite3_stmt *stmt = nullptr;
    // Spares are reused last-in first-out. Two live Statements for the same text simply compile a
    // second copy, which later joins the spares.
    if (!spares.empty()) {
        stmt = spares.back();
        spares.pop_back();
    } else if (sqlite3_prepare_v3(m_db, sql.c_str(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt, nullptr)
               != SQLITE_OK) {
        fail("prepare");
    }
    lock.unlock();
    return Statement(*this, stmt, spares, values);
}

void Database::giveBack(sqlite3_stmt *stmt, Statement::Spares &home)
{
    // Resetting and clearing the bindings means the next borrower starts before the first row with
    // every parameter NULL.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    std::lock_guard lock(m_mutex);
    home.push_back(stmt);
}

void Database::recordStatements(bool on)
{
    std::lock_guard lock(m_mutex);
    m_recording = on;
}

std::vector<Database::Plan> Database::recordedPlans()
{
    std::set<std::string> recorded;
    {
        std::lock_guard lock(m_mutex);
        recorded = m_recorded;
    }
    std::vector<Plan> plans;
    for (const auto &sql : recorded) {
        Plan plan{sql, {}};
        // Passing record as false keeps the EXPLAIN text itself out of the recorded set. Column 3
        // of EXPLAIN QUERY PLAN holds the detail text.
        Statement st = statement("EXPLAIN QUERY PLAN " + sql, {}, false);
        while (st.step())
            plan.steps.push_back(st.text(3));
        plans.push_back(std::move(plan));
    }
    return plans;
}

void Database::exec(const std::string &sql, const std::vector<SqlValue> &values)
{
    Statement st = statement(sql, values);
    // Stepping to SQLITE_DONE runs the whole statement, and any rows it yields are dropped.
    while (st.step()) {}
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
    Statement st = statement(sql, values);
    // No row and a NULL value both give nullopt, whereas scalarInt gives 0 for either.
    if (!st.step() || st.isNull(0))
        return std::nullopt;
    return st.text(0);
}

std::int64_t Database::scalarInt(const std::string &sql, const std::vector<SqlValue> &values)
{
    Statement st = statement(sql, values);
    return st.step() ? st.integer(0) : 0;
}

Statement Database::prepare(const std::string &sql, const std::vector<SqlValue> &values)
{
    return statement(sql, values);
}

fts5_api *Database::fts5()
{
    // FTS5 hands its interface out through a pointer bound to this one query.
    fts5_api *api = nullptr;
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(m_db, "SELECT fts5(?1)", -1, &stmt, nullptr) != SQLITE_OK)
        fail("prepare");
    // No destructor is bound, so only FTS5 writes api. If the step fails, api stays null and the
    // error below is thrown.
    sqlite3_bind_pointer(stmt, 1, &api, "fts5_api_ptr", nullptr);
    sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    if (!api)
        throw SqlError("this SQLite has no FTS5");
    return api;
}

Transaction::Transaction(Database &db) : m_db(db)
{
    m_db.execScript("BEGIN");
}

Transaction::~Transaction()
{
    if (m_done)
        return;
    // SQLite may have undone the work on its own (a full disk, a statement that rolls back), and
    // then has nothing to roll back: the error on its way out is the one to tell.
    try {
        m_db.execScript("ROLLBACK");
    } catch (const SqlError &) {}
}

void Transaction::commit()
{
    m_db.execScript("COMMIT");
    // If COMMIT throws, m_done stays false, and the destructor then tries a ROLLBACK.
    m_done = true;
}
