#include "core/store/SqlBuilder.h"

#include "core/store/TableInfo.h"

namespace {

// The record's fields that hold a value, in column order.
QVariantMap valuedFields(const QObject &record, const TableInfo &table, QStringList &names)
{
    QVariantMap values;
    for (const QMetaProperty &property : table.propertyMap) {
        const QVariant value = property.read(&record);
        if (!SqlBuilder::hasValue(value))
            continue;
        const QString name = QString::fromUtf8(property.name());
        names.append(name);
        values.insert(name, value);
    }
    return values;
}

} // namespace

bool SqlBuilder::hasValue(const QVariant &value)
{
    if (!value.isValid() || value.metaType().id() == QMetaType::Nullptr)
        return false;
    switch (value.metaType().id()) {
    case QMetaType::QString:
        return !value.toString().isNull();
    case QMetaType::QByteArray:
        return !value.toByteArray().isNull();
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
    return QLatin1String("CREATE TABLE IF NOT EXISTS  ") + table.myTableName + QLatin1Char('(') + columns.join(',')
        + QLatin1Char(')');
}

SqlInfo SqlBuilder::buildInsertSql(const QObject &record)
{
    const TableInfo &table = TableInfo::getTableInfo(*record.metaObject());
    SqlInfo info;
    info.tableInfo = &table;
    QStringList names;
    info.arguments = valuedFields(record, table, names);
    QStringList parameters;
    for (const QString &name : std::as_const(names))
        parameters.append(QLatin1Char(':') + name);
    info.sql = QLatin1String("INSERT INTO ") + table.myTableName + QLatin1Char('(') + names.join(',')
        + QLatin1String(") VALUES ( ") + parameters.join(',') + QLatin1Char(')');
    return info;
}

SqlInfo SqlBuilder::buildUpdateSql(const QObject &record)
{
    const TableInfo &table = TableInfo::getTableInfo(*record.metaObject());
    SqlInfo info;
    QStringList names;
    info.arguments = valuedFields(record, table, names);
    QStringList assignments;
    for (const QString &name : std::as_const(names))
        assignments.append(QStringLiteral(" %1 = :%1").arg(name));
    info.sql = QLatin1String("UPDATE ") + table.myTableName + QLatin1String("  set ") + assignments.join(',');
    return info;
}

QString SqlBuilder::buildDeleteSql(const QMetaObject &recordClass)
{
    return QLatin1String("DELETE FROM ") + TableInfo::getTableInfo(recordClass).myTableName;
}

QString SqlBuilder::buildQuerySql_columns(const QMetaObject &recordClass, const QStringList &columns)
{
    for (const QString &column : columns)
        TableInfo::checkIdentifier(column);
    const QString selected = columns.isEmpty() ? QStringLiteral(" * ") : columns.join(',');
    return QLatin1String("select ") + selected + QLatin1String(" from ")
        + TableInfo::getTableInfo(recordClass).myTableName;
}
