#pragma once

#include "core/store/SqlInfo.h"

#include <QMetaObject>
#include <QObject>
#include <QStringList>

// Statement texts for a record class or record. Only fields that hold a value take part in an
// insert or update; their values travel as named parameters, never inside the text. Which
// fields hold a value decides the text, so each table's insert and update texts are built once
// per such set of fields and kept for the process.
class SqlBuilder
{
public:
    // Raises FMordException for a property type without a column type.
    static QString buildCreatTableSql(const QMetaObject &recordClass);
    static SqlInfo buildInsertSql(const QObject &record);
    // Without a where-clause.
    static SqlInfo buildUpdateSql(const QObject &record);
    static QString buildDeleteSql(const QMetaObject &recordClass);
    // Every column when columns is empty; raises FMordException for a name that is no identifier.
    static QString buildQuerySql_columns(const QMetaObject &recordClass, const QStringList &columns);

    // Whether a field counts as holding a value (a null text or an invalid variant does not).
    static bool hasValue(const QVariant &value);
};
