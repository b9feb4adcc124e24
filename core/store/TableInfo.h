#pragma once

#include <QList>
#include <QMetaObject>
#include <QMetaProperty>
#include <QString>

// The table of one record class: named after the class, one column per property the class
// declares itself or inherits from a record base of its own; the properties of TTDatabaseModel
// and of the model base never become columns. The primary key is the property a
// Q_CLASSINFO("PrimaryKey", "<property>") names; it is a QVariant that holds no value until
// the record has been stored. A table has at most kMaxColumns columns.
class TableInfo
{
public:
    static constexpr qsizetype kMaxColumns = 64;

    // One description per class, built on first request and kept for the process.
    // Raises FMordException when the class or a property name is not an SQL identifier, or
    // when the class has more than kMaxColumns columns.
    static const TableInfo &getTableInfo(const QMetaObject &recordClass);

    const QMetaObject *myClass = nullptr;
    QString myTableName;
    QList<QMetaProperty> propertyMap;
    QString primaryFieldName;
    // The primary key's property; not valid when the class has none.
    QMetaProperty primaryProperty;

    // "TEXT" (QString), "BLOB" (QByteArray), "INTEGER" (a QVariant number), the primary
    // key's "INTEGER PRIMARY KEY AUTOINCREMENT"; raises FMordException "unsupport Member type"
    // for any other type (scalars such as double included).
    QString columnType(const QMetaProperty &property) const;

    static bool isIdentifier(const QString &name);
    // Raises FMordException when name is not an identifier.
    static void checkIdentifier(const QString &name);
};
