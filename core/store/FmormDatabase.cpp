/*
 * Maps QObject records onto SQLite tables through statement texts built by SqlBuilder. Each public
 * operation builds its text, then hands a lambda to onTable. onTable borrows a pooled connection,
 * makes sure the class's table exists (creating it once per connection) and retries once when a
 * remembered table has vanished. Changing statements go through excute_param, which wraps one
 * statement in an exclusive transaction; queries step their statement directly and turn each row
 * into a new record instance. Every operation overwrites m_lastError with its outcome.
 */
#include "core/store/FmormDatabase.h"

#include "core/model/FrameworkException.h"
#include "core/store/SqlBuilder.h"
#include "core/store/TableInfo.h"
#include "core/util/FieldKind.h"

#include <QDebug>
#include <sqlite3.h>

namespace {

// Each operation starts from this value and a retry resets to it, so lastError reports SQLITE_OK
// after a success.
const TTError noError{TTErrorDomain::sqlite, SQLITE_OK, QStringLiteral("not an error")};

void bindText(sqlite3_stmt *statement, int index, const QString &value)
{
    const QByteArray text = value.toUtf8();
    // SQLITE_TRANSIENT makes sqlite copy the bytes, because the local QByteArray dies when this
    // returns.
    sqlite3_bind_text64(statement, index, text.constData(), static_cast<sqlite3_uint64>(text.size()), SQLITE_TRANSIENT,
                        SQLITE_UTF8);
}

void bindValue(sqlite3_stmt *statement, int index, const QVariant &value)
{
    // Invalid variants, null-pointer variants and null texts or byte arrays all bind as SQL NULL.
    if (!SqlBuilder::hasValue(value)) {
        sqlite3_bind_null(statement, index);
        return;
    }
    switch (FieldKinds::of(value.metaType())) {
    case FieldKind::Bytes: {
        const QByteArray &bytes = *static_cast<const QByteArray *>(value.constData());
        sqlite3_bind_blob64(statement, index, bytes.constData(), static_cast<sqlite3_uint64>(bytes.size()),
                            SQLITE_TRANSIENT);
        return;
    }
    case FieldKind::Boolean:
    case FieldKind::Integer:
    // Booleans and every integer kind bind as a 64-bit integer, so true is stored as 1.
    case FieldKind::UnsignedBig:
        sqlite3_bind_int64(statement, index, value.toLongLong());
        return;
    case FieldKind::Real:
        sqlite3_bind_double(statement, index, value.toDouble());
        return;
    case FieldKind::Text:
        // The text in place: converting the variant would copy it first.
        bindText(statement, index, *static_cast<const QString *>(value.constData()));
        return;
    default:
        // Any other kind is stored as its QVariant text form.
        bindText(statement, index, value.toString());
    }
}

// Every parameter, named or "?", takes the next value in order: the named ones come first in
// every text the builder makes, each once, so their order is the order of their values.
bool bindArguments(sqlite3_stmt *statement, const SqlInfo::Values &values, TTError *error)
{
    // A mismatch is refused instead of bound. For example, a where " id = ?" with no arguments
    // gives a count of 1 against 0 values and fails with SQLITE_RANGE rather than matching on
    // NULL.
    if (sqlite3_bind_parameter_count(statement) != values.size()) {
        *error = {
            TTErrorDomain::sqlite, SQLITE_RANGE,
            QStringLiteral("the statement's placeholders do not match the %1 arguments given").arg(values.size())};
        return false;
    }
    for (qsizetype i = 0; i < values.size(); ++i)
        bindValue(statement, int(i + 1), values[i]);
    return true;
}

QVariant columnValue(sqlite3_stmt *statement, int column)
{
    // The result follows each cell's storage type, not the property's: an INTEGER cell becomes
    // qint64 even for a bool property, and the property write converts it.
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
        // SQLITE_NULL yields an invalid variant, which the query loop skips, so the property keeps
        // its default.
        return {};
    }
}

bool execute(sqlite3 *connection, const char *sql)
{
    // Only success is reported; callers read the reason from the connection's lastError.
    return sqlite3_exec(connection, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Both clauses are optional. ("id = ?", "time desc") gives " where id = ? order by time desc", and
// two empty texts give "".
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
    // rowId stays -1 only when the insert fails, and then nothing is written back.
    qint64 rowId = -1;
    const bool saved = onTable(*info.tableInfo, [&](SqliteConnection &connection, TTError *error) {
        // The check runs inside the work so that the refusal passes through onTable and lands in
        // m_lastError like any store error.
        if (info.arguments.isEmpty()) {
            // An insert without columns is not even SQL; say so instead of sending it.
            *error = {TTErrorDomain::sqlite, SQLITE_MISUSE,
                      QStringLiteral("a record with no value cannot be inserted")};
            return false;
        }
        return excute_param(connection, info.sql, info.arguments, &rowId, error);
    });
    // The key is written only after a commit, so a failed save leaves the record unchanged.
    if (saved && info.tableInfo->primaryProperty.isValid())
        info.tableInfo->primaryProperty.write(record, QVariant::fromValue(rowId));
    return saved;
}

std::optional<std::vector<std::unique_ptr<QObject>>> FmormDatabase::query_columns_strWhere_strOrderby(
    const QMetaObject &recordClass, const QStringList &columns, const QString &where, const QString &orderBy,
    const QVariantList &arguments)
{
    // newInstance needs a Q_INVOKABLE constructor; without one, no row could become a record, so
    // the class is refused up front.
    if (recordClass.constructorCount() == 0)
        throw FrameworkException(QStringLiteral("FMordException"),
                                 QStringLiteral("a record class needs a Q_INVOKABLE plain constructor"));
    const QString sql = SqlBuilder::buildQuerySql_columns(recordClass, columns) + whereAndOrder(where, orderBy);
    if (m_debugMode)
        qDebug().noquote() << "querySql is" << sql;
    std::vector<std::unique_ptr<QObject>> records;
    const bool read = onTable(TableInfo::getTableInfo(recordClass), [&](SqliteConnection &connection, TTError *error) {
        // Cleared on each run because onTable may run this work a second time after a
        // missing-table retry, and rows from the first attempt must not remain.
        records.clear();
        const StatementUse statement(connection.statement(sql, error));
        // A count mismatch between placeholders and arguments fails the whole query.
        if (!statement || !bindArguments(statement.get(), SqlInfo::Values(arguments.begin(), arguments.end()), error))
            return false;
        // Each column's property, looked up once for all rows; a column the class lacks is skipped.
        QVarLengthArray<QMetaProperty, 8> properties;
        for (int column = 0; column < sqlite3_column_count(statement.get()); ++column) {
            const char *name = sqlite3_column_name(statement.get(), column);
            // An unknown name gives index -1 and so an invalid property, which lets the row loop
            // skip it without a second lookup.
            properties.append(recordClass.property(recordClass.indexOfProperty(name)));
        }
        int status;
        while ((status = sqlite3_step(statement.get())) == SQLITE_ROW) {
            // The record is owned from creation, so it is freed if a later step throws.
            std::unique_ptr<QObject> record(recordClass.newInstance());
            for (int column = 0; column < properties.size(); ++column) {
                const QVariant value = columnValue(statement.get(), column);
                if (value.isValid() && properties[column].isValid())
                    properties[column].write(record.get(), value);
            }
            records.push_back(std::move(record));
        }
        // Any result other than SQLITE_DONE, such as SQLITE_BUSY, ends the rows early; the rows
        // read so far are dropped, because the query then returns nothing.
        if (status != SQLITE_DONE) {
            *error = connection.lastError();
            return false;
        }
        return true;
    });
    if (!read)
        return std::nullopt;
    return records;
}

bool FmormDatabase::update_where(const QObject &record, const QString &where, const QVariantList &arguments)
{
    // The record's values come first and the where arguments are appended after them, matching the
    // parameter order in the text. For example, a record with only title set and a where " id = ?"
    // with {5} binds [title, 5].
    SqlInfo info = SqlBuilder::buildUpdateSql(record);
    info.sql += whereAndOrder(where, {});
    info.arguments.append(arguments.constData(), arguments.size());
    if (m_debugMode)
        qDebug().noquote() << "updateSql is" << info.sql;
    return onTable(*info.tableInfo, [&](SqliteConnection &connection, TTError *error) {
        return excute_param(connection, info.sql, info.arguments, nullptr, error);
    });
}

bool FmormDatabase::delete_where(const QMetaObject &recordClass, const QString &where, const QVariantList &arguments)
{
    // No record is read, so only the where arguments bind.
    const QString sql = SqlBuilder::buildDeleteSql(recordClass) + whereAndOrder(where, {});
    if (m_debugMode)
        qDebug().noquote() << "delSql is" << sql;
    const SqlInfo::Values values(arguments.begin(), arguments.end());
    return onTable(TableInfo::getTableInfo(recordClass), [&](SqliteConnection &connection, TTError *error) {
        return excute_param(connection, sql, values, nullptr, error);
    });
}

bool FmormDatabase::onTable(const TableInfo &table, const std::function<bool(SqliteConnection &, TTError *)> &work)
{
    TTError error = noError;
    bool succeeded = false;
    m_dataPool.inDatabase(
        [&](SqliteConnection &connection) {
            // Read before checkTableExists, because only a table this connection already
            // remembered can have vanished; only then is a retry worth trying.
            const bool known = connection.knowsTable(table.myTableName);
            checkTableExists(connection, table);
            succeeded = work(connection, &error);
            // There is no retry on success, on a table first seen just now, or on any other error.
            if (succeeded || !known || !SqliteConnection::isMissingTable(error))
                return;
            // The table went since this connection last saw it: look again, as on first use.
            connection.forgetTables();
            checkTableExists(connection, table);
            // The first attempt's error is cleared, so a successful retry reports SQLITE_OK.
            error = noError;
            succeeded = work(connection, &error);
        },
        &error);
    // Overwritten on every call, success included.
    m_lastError = error;
    return succeeded;
}

void FmormDatabase::checkTableExists(SqliteConnection &connection, const TableInfo &table)
{
    // A remembered table costs no query; only the first use on each connection asks sqlite_master.
    if (connection.knowsTable(table.myTableName))
        return;
    if (!isTableExist(connection, table.myTableName)) {
        // A failed create is not reported by itself: the statement that needs the table fails next.
        TTError ignored;
        if (!excute_param(connection, SqlBuilder::buildCreatTableSql(*table.myClass), {}, nullptr, &ignored))
            return;
    }
    // Reached only when the table was found or created, so a failed create is tried again on the
    // next use.
    connection.rememberTable(table.myTableName);
}

bool FmormDatabase::isTableExist(SqliteConnection &connection, const QString &tableName)
{
    TTError error = noError;
    const StatementUse statement(connection.statement(
        QStringLiteral("SELECT COUNT(*) AS c FROM sqlite_master WHERE type ='table' AND name = ?"), &error));
    // Any failure to prepare, bind or step counts as no table. That leads to a CREATE TABLE IF NOT
    // EXISTS, which leaves an existing table untouched.
    return statement && bindArguments(statement.get(), {tableName}, &error)
           && sqlite3_step(statement.get()) == SQLITE_ROW && sqlite3_column_int(statement.get(), 0) > 0;
}

bool FmormDatabase::excute_param(SqliteConnection &connection, const QString &sql, const SqlInfo::Values &arguments,
                                 qint64 *lastInsertRowid, TTError *error)
{
    sqlite3 *handle = connection.handle();
    // When the transaction cannot begin there is nothing to roll back, so this returns at once.
    if (!execute(handle, "begin exclusive transaction")) {
        *error = connection.lastError();
        return false;
    }
    bool executed = false;
    {
        // The inner scope ends the StatementUse before the commit, so the statement is reset and
        // no longer active when the connection commits.
        const StatementUse statement(connection.statement(sql, error));
        if (statement && bindArguments(statement.get(), arguments, error)) {
            // Only SQLITE_DONE counts; a statement that yields a row (SQLITE_ROW) is treated as a
            // failure.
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
