#include "core/store/StoreShape.h"

#include "core/store/SqlBuilder.h"
#include "core/store/TableInfo.h"

#include <QStringList>

#include <sqlite3.h>

namespace StoreShape {

namespace {

// The texts of one statement's first column.
QStringList texts(sqlite3 *database, const char *sql, const QString &argument, int *status)
{
    QStringList out;
    sqlite3_stmt *statement = nullptr;
    *status = sqlite3_prepare_v2(database, sql, -1, &statement, nullptr);
    if (*status == SQLITE_OK)
        *status = sqlite3_bind_text(statement, 1, argument.toUtf8().constData(), -1, SQLITE_TRANSIENT);
    // Each row resets status to OK so the loop goes on. A clean end leaves SQLITE_DONE, which
    // becomes OK below, and any other step code stays for the caller. For two rows the codes run
    // ROW, ROW, DONE, giving two texts and OK.
    while (*status == SQLITE_OK && (*status = sqlite3_step(statement)) == SQLITE_ROW) {
        out.append(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0))));
        *status = SQLITE_OK;
    }
    if (*status == SQLITE_DONE)
        *status = SQLITE_OK;
    sqlite3_finalize(statement);
    return out;
}

// Each column as a definition would give it (name, type, NOT NULL, default, key), in name order.
QStringList columns(sqlite3 *database, const QString &table, int *status)
{
    // A nullable column id of type INTEGER, with no default and being the key, reads "id INTEGER
    // PRIMARY KEY". Sorting makes the order in which columns were declared irrelevant.
    QStringList described = texts(database,
                                  "SELECT name || ' ' || type"
                                  " || CASE WHEN \"notnull\" THEN ' NOT NULL' ELSE '' END"
                                  " || CASE WHEN dflt_value IS NULL THEN '' ELSE ' DEFAULT ' || dflt_value END"
                                  " || CASE WHEN pk THEN ' PRIMARY KEY' ELSE '' END"
                                  " FROM pragma_table_info(?)",
                                  table, status);
    described.sort();
    return described;
}

// The columns the store gives the class's table, read from a table made in memory.
QStringList ownColumns(const QMetaObject &recordClass)
{
    const TableInfo &table = TableInfo::getTableInfo(recordClass);
    sqlite3 *memory = nullptr;
    sqlite3_open_v2(":memory:", &memory, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(memory, SqlBuilder::buildCreatTableSql(recordClass).toUtf8().constData(), nullptr, nullptr, nullptr);
    int status = SQLITE_OK;
    // The in-memory table is read through the same query as the file's table, so both lists are
    // written alike and compare as plain text.
    const QStringList own = columns(memory, table.myTableName, &status);
    sqlite3_close_v2(memory);
    return own;
}

} // namespace

std::optional<QString> mismatch(sqlite3 *database, const QMetaObject &recordClass, int *status)
{
    const QString name = TableInfo::getTableInfo(recordClass).myTableName;
    // Names are compared as SQLite does, without regard to case.
    const QStringList kinds =
        texts(database, "SELECT type FROM sqlite_master WHERE name = ? COLLATE NOCASE", name, status);
    if (*status != SQLITE_OK || kinds.isEmpty())
        return std::nullopt;
    // A view or an index with the table's name is reported, for example "Message is a view, not a
    // table".
    if (kinds.first() != QLatin1String("table"))
        return QStringLiteral("%1 is a %2, not a table").arg(name, kinds.first());
    const QStringList found = columns(database, name, status);
    if (*status != SQLITE_OK)
        return std::nullopt;
    const QStringList own = ownColumns(recordClass);
    // The lists are compared whole. An extra, missing or retyped column is a mismatch, and so is
    // one that differs only in NOT NULL or its default.
    if (found == own)
        return std::nullopt;
    return QStringLiteral("table %1 has the columns %2, not the store's %3")
        .arg(name, found.join(QLatin1String(", ")), own.join(QLatin1String(", ")));
}

} // namespace StoreShape
