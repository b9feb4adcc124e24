#pragma once

#include "core/model/TTError.h"
#include "core/store/SqlInfo.h"
#include "core/store/SqliteConnectionPool.h"

#include <QMetaObject>
#include <QObject>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TableInfo;

// The object store on one SQLite file. A record class is a table (see TableInfo); the table is
// made the first time an operation needs it. Every change runs in an exclusive transaction on
// a pooled connection (at most 3).
//
// Where- and order-texts are SQL written by the caller with "?" placeholders; the values go in
// `arguments`, in order, and are bound, never spliced into the text:
//     database.delete_where(MessageDto::staticMetaObject, " id = ?", {id});
class FmormDatabase
{
public:
    explicit FmormDatabase(const QString &path, bool debugMode = false);
    static std::unique_ptr<FmormDatabase> initWithPath(const QString &path);
    // Logs the file path and each statement's text (never its values).
    static std::unique_ptr<FmormDatabase> initWithPath_debugger(const QString &path, bool debugMode);

    // Inserts the fields that hold a value; on success the new row id (qint64) is in the
    // record's primary key. A record with no value at all is refused with a store error.
    bool save(QObject *record);
    // New records of the class, one per row (empty when none matched); nothing when the query
    // failed, with the error in lastError(): a store that cannot be read is not an empty one.
    // NULL columns leave their property without a value.
    std::optional<std::vector<std::unique_ptr<QObject>>> query_columns_strWhere_strOrderby(
        const QMetaObject &recordClass, const QStringList &columns, const QString &where, const QString &orderBy,
        const QVariantList &arguments = {});
    // Writes every field that holds a value; every row when where is empty.
    bool update_where(const QObject &record, const QString &where, const QVariantList &arguments = {});
    // Every row when where is empty.
    bool delete_where(const QMetaObject &recordClass, const QString &where, const QVariantList &arguments = {});

    // The error of the last statement (code 0 when it succeeded).
    const TTError &lastError() const { return m_lastError; }

private:
    // Runs the work on a borrowed connection once the class's table is there. Each connection
    // remembers the tables it has seen; when the work fails because a remembered table has gone,
    // the table is checked (and made) again and the work runs once more.
    bool onTable(const TableInfo &table, const std::function<bool(SqliteConnection &, TTError *)> &work);
    static void checkTableExists(SqliteConnection &connection, const TableInfo &table);
    static bool isTableExist(SqliteConnection &connection, const QString &tableName);
    // One changing statement in its own exclusive transaction; the arguments bind in order.
    static bool excute_param(SqliteConnection &connection, const QString &sql, const SqlInfo::Values &arguments,
                             qint64 *lastInsertRowid, TTError *error);

    SqliteConnectionPool m_dataPool;
    TTError m_lastError;
    bool m_debugMode = false;
};
