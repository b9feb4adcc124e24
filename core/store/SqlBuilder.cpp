/*
 * Turns record classes and records into SQL texts. Inserts and updates read each column's
 * property, keep the valued ones in order as arguments and mark them in a 64-bit mask. That mask,
 * together with the table's address, picks a cached text, so records with the same valued fields
 * share one text and, on each connection, one prepared statement. The values line up with the
 * named parameters because both walk propertyMap in the same order.
 */
#include "core/store/SqlBuilder.h"

#include "core/store/TableInfo.h"

#include <QHash>

namespace {

// A bit per column of the table (in TableInfo::propertyMap order, at most TableInfo::kMaxColumns)
// for the fields that hold a value.
using ValuedColumns = quint64;

// The record's values in column order, and which columns they belong to.
ValuedColumns readValues(const QObject &record, const TableInfo &table, SqlInfo::Values &values)
{
    ValuedColumns columns = 0;
    for (qsizetype i = 0; i < table.propertyMap.size(); ++i) {
        QVariant value = table.propertyMap[i].read(&record);
        if (!SqlBuilder::hasValue(value))
            continue;
        // Bit i stands for propertyMap[i]: with columns (id, title, time) and only title and time
        // set, the mask is 0b110 and values holds [title, time].
        columns |= ValuedColumns(1) << i;
        values.append(std::move(value));
    }
    return columns;
}

using TextCache = QHash<QPair<const TableInfo *, ValuedColumns>, QString>;

// The text for these columns of the table, built from their names the first time it is asked for.
template <typename Build>
const QString &keptText(TextCache &cache, const TableInfo &table, ValuedColumns columns, const Build &build)
{
    // Keyed by table and mask, so the build runs once per distinct set of valued fields.
    if (const auto found = cache.constFind({&table, columns}); found != cache.cend())
        return *found;
    QStringList names;
    for (qsizetype i = 0; i < table.propertyMap.size(); ++i) {
        if (columns & (ValuedColumns(1) << i))
            names.append(QString::fromUtf8(table.propertyMap[i].name()));
    }
    // Returns a reference into the cache; callers copy it into SqlInfo::sql.
    return *cache.insert({&table, columns}, build(names));
}

} // namespace

bool SqlBuilder::hasValue(const QVariant &value)
{
    // An empty but non-null text counts as a value: QString("") is stored as '', while QString()
    // is left out.
    if (!value.isValid() || value.metaType().id() == QMetaType::Nullptr)
        return false;
    // Looked at in place: a conversion would copy the text of every field of every save.
    switch (value.metaType().id()) {
    case QMetaType::QString:
        return !static_cast<const QString *>(value.constData())->isNull();
    case QMetaType::QByteArray:
        return !static_cast<const QByteArray *>(value.constData())->isNull();
    default:
        return true;
    }
}

QString SqlBuilder::buildCreatTableSql(const QMetaObject &recordClass)
{
    const TableInfo &table = TableInfo::getTableInfo(recordClass);
    QStringList columns;
    for (const QMetaProperty &property : table.propertyMap)
        columns.append(QString::fromUtf8(property.name()) + QLatin1String("   ") + table.columnType(property));
    // IF NOT EXISTS leaves the create harmless when the table appeared after the existence check.
    return QLatin1String("CREATE TABLE IF NOT EXISTS  ") + table.myTableName + QLatin1Char('(')
           + columns.join(QLatin1Char(',')) + QLatin1Char(')');
}

SqlInfo SqlBuilder::buildInsertSql(const QObject &record)
{
    static TextCache inserts;
    const TableInfo &table = TableInfo::getTableInfo(*record.metaObject());
    SqlInfo info;
    info.tableInfo = &table;
    const ValuedColumns columns = readValues(record, table, info.arguments);
    info.sql = keptText(inserts, table, columns, [&table](const QStringList &names) {
        QStringList parameters;
        for (const QString &name : names)
            parameters.append(QLatin1Char(':') + name);
        // For example, mask 0b110 on table T gives "INSERT INTO T(title,time) VALUES (
        // :title,:time)".
        return QLatin1String("INSERT INTO ") + table.myTableName + QLatin1Char('(') + names.join(QLatin1Char(','))
               + QLatin1String(") VALUES ( ") + parameters.join(QLatin1Char(',')) + QLatin1Char(')');
    });
    return info;
}

SqlInfo SqlBuilder::buildUpdateSql(const QObject &record)
{
    static TextCache updates;
    const TableInfo &table = TableInfo::getTableInfo(*record.metaObject());
    SqlInfo info;
    info.tableInfo = &table;
    const ValuedColumns columns = readValues(record, table, info.arguments);
    info.sql = keptText(updates, table, columns, [&table](const QStringList &names) {
        QStringList assignments;
        for (const QString &name : names)
            assignments.append(QStringLiteral(" %1 = :%1").arg(name));
        // For example, mask 0b010 gives "UPDATE T  set  title = :title"; the caller appends the
        // where.
        return QLatin1String("UPDATE ") + table.myTableName + QLatin1String("  set ")
               + assignments.join(QLatin1Char(','));
    });
    return info;
}

QString SqlBuilder::buildDeleteSql(const QMetaObject &recordClass)
{
    return QLatin1String("DELETE FROM ") + TableInfo::getTableInfo(recordClass).myTableName;
}

QString SqlBuilder::buildQuerySql_columns(const QMetaObject &recordClass, const QStringList &columns)
{
    // Column names go into the text unquoted, so each one is checked as an identifier first; the
    // where and order texts are not checked here.
    for (const QString &column : columns)
        TableInfo::checkIdentifier(column);
    // " * " selects every column, and the query then maps each one to a property by name.
    const QString selected = columns.isEmpty() ? QStringLiteral(" * ") : columns.join(QLatin1Char(','));
    return QLatin1String("select ") + selected + QLatin1String(" from ")
           + TableInfo::getTableInfo(recordClass).myTableName;
}
