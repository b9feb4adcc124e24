/*
 * Describes a record class's table from its meta-object, once per class. getTableInfo checks the
 * table and column names, gathers the column properties and the primary key, and caches the
 * result. columnType maps each property to its SQL type. The names are checked because they are
 * written into SQL text.
 */
#include "core/store/TableInfo.h"

#include "core/model/FrameworkException.h"
#include "core/store/TTDatabaseModel.h"
#include "core/util/FieldKind.h"

#include <QHash>
#include <QRegularExpression>

#include <memory>

namespace {

// The first property a record class declares itself or through a record base of its own: the
// properties of the store's record base (and of QObject) are not columns.
int firstColumnProperty(const QMetaObject &recordClass)
{
    // The search starts at the parent, so a class is never cut off at itself. For Message deriving
    // from Base deriving from TTDatabaseModel, the count of TTDatabaseModel's properties is
    // returned, so the properties of Base and Message, which follow it, all become columns. When
    // neither base is found, only the class's own properties count.
    for (const QMetaObject *base = recordClass.superClass(); base; base = base->superClass()) {
        if (base == &TTDatabaseModel::staticMetaObject || base == &QObject::staticMetaObject)
            return base->propertyCount();
    }
    return recordClass.propertyOffset();
}

} // namespace

const TableInfo &TableInfo::getTableInfo(const QMetaObject &recordClass)
{
    // One meta-object per class: its address stands for the class name without making a text
    // of it on every operation.
    static QHash<const QMetaObject *, std::shared_ptr<const TableInfo>> cache;
    if (const auto found = cache.constFind(&recordClass); found != cache.cend())
        return **found;

    auto info = std::make_shared<TableInfo>();
    info->myClass = &recordClass;
    info->myTableName = QString::fromUtf8(recordClass.className());
    checkIdentifier(info->myTableName);
    for (int i = firstColumnProperty(recordClass); i < recordClass.propertyCount(); ++i) {
        const QMetaProperty property = recordClass.property(i);
        checkIdentifier(QString::fromUtf8(property.name()));
        info->propertyMap.append(property);
    }
    // This is checked after every name and before caching. A class that throws is not kept, so it
    // throws again on its next request.
    if (info->propertyMap.size() > kMaxColumns)
        throw FrameworkException(QStringLiteral("FMordException"),
                                 QStringLiteral("too many columns: ") + info->myTableName);
    for (int i = 0; i < recordClass.classInfoCount(); ++i) {
        // There is no break, so when several PrimaryKey entries exist the last one wins. A name
        // that matches no property leaves primaryProperty invalid.
        if (qstrcmp(recordClass.classInfo(i).name(), "PrimaryKey") == 0)
            info->primaryFieldName = QString::fromUtf8(recordClass.classInfo(i).value());
    }
    if (!info->primaryFieldName.isEmpty())
        info->primaryProperty =
            recordClass.property(recordClass.indexOfProperty(info->primaryFieldName.toUtf8().constData()));
    cache.insert(&recordClass, info);
    return *info;
}

QString TableInfo::columnType(const QMetaProperty &property) const
{
    if (QLatin1String(property.name()) == primaryFieldName)
        return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    switch (FieldKinds::of(property.metaType())) {
    case FieldKind::AnyValue:
        return QStringLiteral("INTEGER");
    case FieldKind::Bytes:
        return QStringLiteral("BLOB");
    case FieldKind::Text:
        return QStringLiteral("TEXT");
    default:
        throw FrameworkException(QStringLiteral("FMordException"), QStringLiteral("unsupport Member type"));
    }
}

bool TableInfo::isIdentifier(const QString &name)
{
    // \A and \z anchor the whole text, so "_x1" passes while "2nd", "a-b" and a name with a
    // trailing newline fail.
    static const QRegularExpression identifier(QStringLiteral("\\A[A-Za-z_][A-Za-z0-9_]*\\z"));
    return identifier.match(name).hasMatch();
}

void TableInfo::checkIdentifier(const QString &name)
{
    if (!isIdentifier(name))
        throw FrameworkException(QStringLiteral("FMordException"), QStringLiteral("not an identifier: ") + name);
}
