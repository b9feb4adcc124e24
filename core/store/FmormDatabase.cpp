#include "core/store/FmormDatabase.h"

#include "core/model/FrameworkException.h"
#include "core/store/SqlBuilder.h"
#include "core/store/TableInfo.h"
#include "core/util/FieldKind.h"

#include <QDebug>
#include <sqlite3.h>

namespace {

const TTError noError{TTErrorDomain::sqlite, SQLITE_OK, QStringLiteral("not an error")};

TTError connectionError(sqlite3 *connection)
{
    return {TTErrorDomain::sqlite, sqlite3_errcode(connection), QString::fromUtf8(sqlite3_errmsg(connection))};
}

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

struct StatementDeleter
{
    void operator()(sqlite3_stmt *statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

Statement prepare(sqlite3 *connection, const QString &sql, TTError *error)
{
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(connection, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK) {
        *error = connectionError(connection);
        sqlite3_finalize(statement);
        return nullptr;
    }
    return Statement(statement);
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
    checkTableExists(*record->metaObject());
    const SqlInfo info = SqlBuilder::buildInsertSql(*record);
    if (info.arguments.isEmpty()) {
        // An insert without columns is not even SQL; say so instead of sending it.
        m_lastError = {TTErrorDomain::sqlite, SQLITE_MISUSE, QStringLiteral("a record with no value cannot be inserted")};
        return false;
    }
    if (m_debugMode)
        qDebug().noquote() << "saveSql is" << info.sql;
    qint64 rowId = -1;
    if (!excute_param(info.sql, info.arguments, {}, &rowId))
        return false;
    if (!info.tableInfo->primaryFieldName.isEmpty())
        record->setProperty(info.tableInfo->primaryFieldName.toUtf8().constData(), QVariant::fromValue(rowId));
    return true;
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
    std::vector<std::unique_ptr<QObject>> records;
    checkTableExists(recordClass);
    if (m_debugMode)
        qDebug().noquote() << "querySql is" << sql;
    TTError error = noError;
    m_dataPool.inDatabase(
        [&](sqlite3 *connection) {
            const Statement statement = prepare(connection, sql, &error);
            if (!statement || !bindArguments(statement.get(), {}, arguments, &error))
                return;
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
                error = connectionError(connection);
                records.clear();
            }
        },
        &error);
    m_lastError = error;
    return records;
}

bool FmormDatabase::update_where(const QObject &record, const QString &where, const QVariantList &arguments)
{
    SqlInfo info = SqlBuilder::buildUpdateSql(record);
    checkTableExists(*record.metaObject());
    info.sql += whereAndOrder(where, {});
    if (m_debugMode)
        qDebug().noquote() << "updateSql is" << info.sql;
    return excute_param(info.sql, info.arguments, arguments);
}

bool FmormDatabase::delete_where(const QMetaObject &recordClass, const QString &where, const QVariantList &arguments)
{
    checkTableExists(recordClass);
    const QString sql = SqlBuilder::buildDeleteSql(recordClass) + whereAndOrder(where, {});
    if (m_debugMode)
        qDebug().noquote() << "delSql is" << sql;
    return excute_param(sql, {}, arguments);
}

void FmormDatabase::checkTableExists(const QMetaObject &recordClass)
{
    const TableInfo &table = TableInfo::getTableInfo(recordClass);
    if (isTableExist(table.myTableName))
        return;
    // A failed create is not reported by itself: the statement that needs the table fails next.
    excute_param(SqlBuilder::buildCreatTableSql(recordClass), {}, {});
}

bool FmormDatabase::isTableExist(const QString &tableName)
{
    bool exists = false;
    TTError error = noError;
    m_dataPool.inDatabase(
        [&](sqlite3 *connection) {
            const Statement statement =
                prepare(connection, QStringLiteral("SELECT COUNT(*) AS c FROM sqlite_master WHERE type ='table' AND name = ?"), &error);
            if (statement && bindArguments(statement.get(), {}, {tableName}, &error)
                && sqlite3_step(statement.get()) == SQLITE_ROW)
                exists = sqlite3_column_int(statement.get(), 0) > 0;
        },
        &error);
    return exists;
}

bool FmormDatabase::excute_param(const QString &sql, const QVariantMap &named, const QVariantList &positional,
                                 qint64 *lastInsertRowid)
{
    bool succeeded = false;
    TTError error = noError;
    m_dataPool.inDatabase(
        [&](sqlite3 *connection) {
            if (!execute(connection, "begin exclusive transaction")) {
                error = connectionError(connection);
                return;
            }
            bool executed = false;
            {
                const Statement statement = prepare(connection, sql, &error);
                if (statement && bindArguments(statement.get(), named, positional, &error)) {
                    executed = sqlite3_step(statement.get()) == SQLITE_DONE;
                    if (!executed)
                        error = connectionError(connection);
                }
            }
            if (executed) {
                // Read on this connection, inside the transaction: nothing else can have
                // inserted in between.
                if (lastInsertRowid)
                    *lastInsertRowid = sqlite3_last_insert_rowid(connection);
                succeeded = execute(connection, "commit transaction");
                if (!succeeded)
                    error = connectionError(connection);
            }
            if (!succeeded)
                execute(connection, "rollback transaction");
        },
        &error);
    m_lastError = error;
    return succeeded;
}
