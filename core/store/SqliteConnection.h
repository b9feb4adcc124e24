#pragma once

#include "core/model/TTError.h"

#include <QHash>
#include <QSet>
#include <QString>

struct sqlite3;
struct sqlite3_stmt;

// One open connection of the pool with what it has learnt: the statements already prepared on
// it, kept by their text for the connection's life, and the tables it has seen exist.
class SqliteConnection
{
public:
    explicit SqliteConnection(sqlite3 *handle);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection &) = delete;
    SqliteConnection &operator=(const SqliteConnection &) = delete;

    sqlite3 *handle() const { return m_handle; }

    // The prepared statement for the text, prepared on first use and kept; nullptr with the
    // connection's error when the text does not prepare. Use it through a StatementUse so it is
    // reset and unbound afterwards. One is kept per distinct text: values are bound, never
    // written into the text, so the texts are few.
    sqlite3_stmt *statement(const QString &sql, TTError *error);

    bool knowsTable(const QString &table) const { return m_tables.contains(table); }
    void rememberTable(const QString &table) { m_tables.insert(table); }
    // Called when a statement failed because a table is gone: every table is checked again.
    void forgetTables() { m_tables.clear(); }

    // The connection's last error.
    TTError lastError() const;
    // True when the error is a statement naming a table that does not exist.
    static bool isMissingTable(const TTError &error);

private:
    sqlite3 *m_handle;
    QHash<QString, sqlite3_stmt *> m_statements;
    QSet<QString> m_tables;
};

// A borrowed cached statement: reset and with its bindings cleared when the use ends.
class StatementUse
{
public:
    explicit StatementUse(sqlite3_stmt *statement) : m_statement(statement) {}
    ~StatementUse();
    StatementUse(const StatementUse &) = delete;
    StatementUse &operator=(const StatementUse &) = delete;

    sqlite3_stmt *get() const { return m_statement; }
    explicit operator bool() const { return m_statement != nullptr; }

private:
    sqlite3_stmt *m_statement;
};
