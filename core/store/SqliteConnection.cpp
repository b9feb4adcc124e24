/*
 * Wraps one sqlite3 handle with a cache of prepared statements keyed by their SQL text. statement
 * returns the cached one or prepares and keeps a new one. StatementUse resets and unbinds a
 * statement when a use ends, so the next user finds it ready. The destructor finalizes every
 * cached statement before closing the handle.
 */
#include "core/store/SqliteConnection.h"

#include <sqlite3.h>

SqliteConnection::SqliteConnection(sqlite3 *handle) : m_handle(handle) {}

SqliteConnection::~SqliteConnection()
{
    for (sqlite3_stmt *statement : std::as_const(m_statements))
        sqlite3_finalize(statement);
    sqlite3_close_v2(m_handle);
}

sqlite3_stmt *SqliteConnection::statement(const QString &sql, TTError *error)
{
    if (const auto found = m_statements.constFind(sql); found != m_statements.cend())
        return *found;
    sqlite3_stmt *prepared = nullptr;
    const QByteArray text = sql.toUtf8();
    // Kept for the connection's life: persistent statements skip sqlite's lookaside memory.
    if (sqlite3_prepare_v3(m_handle, text.constData(), static_cast<int>(text.size() + 1), SQLITE_PREPARE_PERSISTENT,
                           &prepared, nullptr)
        != SQLITE_OK) {
        *error = lastError();
        // Nothing is cached on failure, so the next call with this text prepares again; finalizing
        // a null statement does nothing.
        sqlite3_finalize(prepared);
        return nullptr;
    }
    m_statements.insert(sql, prepared);
    return prepared;
}

TTError SqliteConnection::lastError() const
{
    return {TTErrorDomain::sqlite, sqlite3_errcode(m_handle), QString::fromUtf8(sqlite3_errmsg(m_handle))};
}

bool SqliteConnection::isMissingTable(const TTError &error)
{
    // sqlite has no code of its own for it; the message is stable across versions.
    return error.domain == TTErrorDomain::sqlite && error.code == SQLITE_ERROR
           && error.message.startsWith(QLatin1String("no such table"));
}

StatementUse::~StatementUse()
{
    if (m_statement) {
        sqlite3_reset(m_statement);
        sqlite3_clear_bindings(m_statement);
    }
}
