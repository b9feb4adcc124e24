#include "core/store/FmormDatabase.h"

#include "core/model/FrameworkException.h"
#include "core/store/SqlBuilder.h"
#include "core/store/TableInfo.h"
#include "core/util/FieldKind.h"

#include <QDebug>
#include <sqlite3.h>

namespace {

const TTError noError{TTErrorDomain::sqlite, SQLITE_OK, QStringLiteral("not an error")};

void bindValue(sqlite3_stmt *statement, int index, const QVariant &value)
{
    if (!SqlBuilder::hasValue(value)) {
        sqlite3_bind_null(statement, index);
        return;
    }
    switch (FieldKinds::of(value.metaType())) {
    case FieldKind::Bytes: {
        const QByteArray bytes = value.toByteArray();
        sqlite3_bind_blob64(statement, index, bytes.constData(), static_cast<sqlite3_uint64>(bytes.size()),
                            SQLITE_TRANSIENT);
        return;
    }
    case FieldKind::Boolean:
    case FieldKind::Integer:
    case FieldKind::UnsignedBig:
        sqlite3_bind_int64(statement, index, value.toLongLong());
        return;
    case FieldKind::Real:
        sqlite3_bind_double(statement, index, value.toDouble());
        return;
    default: {
        const QByteArray text = value.toString().toUtf8();
        sqlite3_bind_text64(statement, index, text.constData(), static_cast<sqlite3_uint64>(text.size()),
                            SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    }
}

// ":name" parameters take the named values; "?" placeholders take the positional ones in order.
bool bindArguments(sqlite3_stmt *statement, const QVariantMap &named, const QVariantList &positional, TTError *error)
{
    qsizetype next = 0;
    const int count = sqlite3_bind_parameter_count(statement);
    for (int index = 1; index <= count; ++index) {
        const char *name = sqlite3_bind_parameter_name(statement, index);
        if (name && name[0] == ':') {
            const auto found = named.constFind(QString::fromUtf8(name + 1));
            if (found == named.cend()) {
                *error = {TTErrorDomain::sqlite, SQLITE_RANGE, QStringLiteral("no value for parameter %1").arg(QLatin1String(name))};
                return false;
            }
            bindValue(statement, index, *found);
        } else if (next < positional.size()) {
            bindValue(statement, index, positional.at(next++));
        } else {
            next = -1;
            break;
        }
    }
    if (next != positional.size()) {
        *error = {TTErrorDomain::sqlite, SQLITE_RANGE,
                  QStringLiteral("the statement's placeholders do not match the %1 arguments given").arg(positional.size())};
        return false;
    }
    return true;
}

QVariant columnValue(sqlite3_stmt *statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return QVariant::fromValue<qint64>(sqlite3_column_int64(statement, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(statement, column);
    case SQLITE_TEXT:
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, column)),
                                 sqlite3_column_bytes(statement, column));
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char *>(sqlite3_column_blob(statement, column)),
                          sqlite3_column_bytes(statement, column));
    default:
        return {};
    }
}

bool execute(sqlite3 *connection, const char *sql)
{
    return sqlite3_exec(connection, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

QString whereAndOrder(const QString &where, const QString &orderBy)
{
    QString clauses;
    if (!where.isEmpty())
        clauses += QLatin1String(" where ") + where;
    if (!orderBy.isEmpty())
        clauses += QLatin1String(" order by ") + orderBy;
    return clauses;
}

} // namespace

FmormDatabase::FmormDatabase(const QString &path, bool debugMode)
    : m_dataPool(path, 3), m_lastError(noError), m_debugMode(debugMode)
{
    if (m_debugMode)
        qDebug().noquote() << "database path is" << path;
}

std::unique_ptr<FmormDatabase> FmormDatabase::initWithPath(const QString &path)
{
    return initWithPath_debugger(path, false);
}

std::unique_ptr<FmormDatabase> FmormDatabase::initWithPath_debugger(const QString &path, bool debugMode)
{
    return std::make_unique<FmormDatabase>(path, debugMode);
}

bool FmormDatabase::save(QObject *record)
{
    const SqlInfo info = SqlBuilder::buildInsertSql(*record);
    if (m_debugMode && !info.arguments.isEmpty())
        qDebug().noquote() << "saveSql is" << info.sql;
    qint64 rowId = -1;
    const bool saved = onTable(*record->metaObject(), [&](SqliteConnection &connection, TTError *error) {
        if (info.arguments.isEmpty()) {
            // An insert without columns is not even SQL; say so instead of sending it.
            *error = {TTErrorDomain::sqlite, SQLITE_MISUSE, QStringLiteral("a record with no value cannot be inserted")};
            return false;
        }
        return excute_param(connection, info.sql, info.arguments, {}, &rowId, error);
    });
    if (saved && !info.tableInfo->primaryFieldName.isEmpty())
        record->setProperty(info.tableInfo->primaryFieldName.toUtf8().constData(), QVariant::fromValue(rowId));
    return saved;
}

std::vector<std::unique_ptr<QObject>> FmormDatabase::query_columns_strWhere_strOrderby(const QMetaObject &recordClass,
                                                                                       const QStringList &columns,
                                                                                       const QString &where,
                                                                                       const QString &orderBy,
                                                                                       const QVariantList &arguments)
{
    if (recordClass.constructorCount() == 0)
        throw FrameworkException(QStringLiteral("FMordException"),
                                 QStringLiteral("a record class needs a Q_INVOKABLE plain constructor"));
    const QString sql = SqlBuilder::buildQuerySql_columns(recordClass, columns) + whereAndOrder(where, orderBy);
    if (m_debugMode)
        qDebug().noquote() << "querySql is" << sql;
    std::vector<std::unique_ptr<QObject>> records;
    onTable(recordClass, [&](SqliteConnection &connection, TTError *error) {
        records.clear();
        const StatementUse statement(connection.statement(sql, error));
        if (!statement || !bindArguments(statement.get(), {}, arguments, error))
            return false;
        const int columnCount = sqlite3_column_count(statement.get());
        int status;
        while ((status = sqlite3_step(statement.get())) == SQLITE_ROW) {
            std::unique_ptr<QObject> record(recordClass.newInstance());
            for (int column = 0; column < columnCount; ++column) {
                const QVariant value = columnValue(statement.get(), column);
                if (value.isValid())
                    record->setProperty(sqlite3_column_name(statement.get(), column), value);
            }
            records.push_back(std::move(record));
        }
        if (status != SQLITE_DONE) {
            *error = connection.lastError();
            records.clear();
            return false;
        }
        return true;
    });
    return records;
}

bool FmormDatabase::update_where(const QObject &record, const QString &where, const QVariantList &arguments)
{
    SqlInfo info = SqlBuilder::buildUpdateSql(record);
    info.sql += whereAndOrder(where, {});
    if (m_debugMode)
        qDebug().noquote() << "updateSql is" << info.sql;
    return onTable(*record.metaObject(), [&](SqliteConnection &connection, TTError *error) {
        return excute_param(connection, info.sql, info.arguments, arguments, nullptr, error);
    });
}

bool FmormDatabase::delete_where(const QMetaObject &recordClass, const QString &where, const QVariantList &arguments)
{
    const QString sql = SqlBuilder::buildDeleteSql(recordClass) + whereAndOrder(where, {});
    if (m_debugMode)
        qDebug().noquote() << "delSql is" << sql;
    return onTable(recordClass, [&](SqliteConnection &connection, TTError *error) {
        return excute_param(connection, sql, {}, arguments, nullptr, error);
    });
}

bool FmormDatabase::onTable(const QMetaObject &recordClass, const std::function<bool(SqliteConnection &, TTError *)> &work)
{
    const QString &table = TableInfo::getTableInfo(recordClass).myTableName;
    TTError error = noError;
    bool succeeded = false;
    m_dataPool.inDatabase(
        [&](SqliteConnection &connection) {
            const bool known = connection.knowsTable(table);
            checkTableExists(connection, recordClass);
            succeeded = work(connection, &error);
            if (succeeded || !known || !SqliteConnection::isMissingTable(error))
                return;
            // The table went since this connection last saw it: look again, as on first use.
            connection.forgetTables();
            checkTableExists(connection, recordClass);
            error = noError;
            succeeded = work(connection, &error);
        },
        &error);
    m_lastError = error;
    return succeeded;
}

void FmormDatabase::checkTableExists(SqliteConnection &connection, const QMetaObject &recordClass)
{
    const TableInfo &table = TableInfo::getTableInfo(recordClass);
    if (connection.knowsTable(table.myTableName))
        return;
    if (!isTableExist(connection, table.myTableName)) {
        // A failed create is not reported by itself: the statement that needs the table fails next.
        TTError ignored;
        if (!excute_param(connection, SqlBuilder::buildCreatTableSql(recordClass), {}, {}, nullptr, &ignored))
            return;
    }
    connection.rememberTable(table.myTableName);
}

bool FmormDatabase::isTableExist(SqliteConnection &connection, const QString &tableName)
{
    TTError error = noError;
    const StatementUse statement(connection.statement(
        QStringLiteral("SELECT COUNT(*) AS c FROM sqlite_master WHERE type ='table' AND name = ?"), &error));
    return statement && bindArguments(statement.get(), {}, {tableName}, &error)
        && sqlite3_step(statement.get()) == SQLITE_ROW && sqlite3_column_int(statement.get(), 0) > 0;
}

bool FmormDatabase::excute_param(SqliteConnection &connection, const QString &sql, const QVariantMap &named,
                                 const QVariantList &positional, qint64 *lastInsertRowid, TTError *error)
{
    sqlite3 *handle = connection.handle();
    if (!execute(handle, "begin exclusive transaction")) {
        *error = connection.lastError();
        return false;
    }
    bool executed = false;
    {
        const StatementUse statement(connection.statement(sql, error));
        if (statement && bindArguments(statement.get(), named, positional, error)) {
            executed = sqlite3_step(statement.get()) == SQLITE_DONE;
            if (!executed)
                *error = connection.lastError();
        }
    }
    bool committed = false;
    if (executed) {
        // Read on this connection, inside the transaction: nothing else can have inserted in
        // between.
        if (lastInsertRowid)
            *lastInsertRowid = sqlite3_last_insert_rowid(handle);
        committed = execute(handle, "commit transaction");
        if (!committed)
            *error = connection.lastError();
    }
    if (!committed)
        execute(handle, "rollback transaction");
    return committed;
}
