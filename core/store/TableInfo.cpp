#include "core/store/TableInfo.h"

#include "core/model/FrameworkException.h"

#include <QHash>
#include <QRegularExpression>

#include <memory>

const TableInfo &TableInfo::getTableInfo(const QMetaObject &recordClass)
{
    static QHash<QString, std::shared_ptr<const TableInfo>> cache;
    const QString className = QString::fromUtf8(recordClass.className());
    if (const auto found = cache.constFind(className); found != cache.cend())
        return **found;

    auto info = std::make_shared<TableInfo>();
    info->myClass = &recordClass;
    info->myTableName = className;
    checkIdentifier(info->myTableName);
    for (int i = recordClass.propertyOffset(); i < recordClass.propertyCount(); ++i) {
        const QMetaProperty property = recordClass.property(i);
        checkIdentifier(QString::fromUtf8(property.name()));
        info->propertyMap.append(property);
    }
    for (int i = recordClass.classInfoOffset(); i < recordClass.classInfoCount(); ++i) {
        if (qstrcmp(recordClass.classInfo(i).name(), "PrimaryKey") == 0)
            info->primaryFieldName = QString::fromUtf8(recordClass.classInfo(i).value());
    }
    cache.insert(className, info);
    return *info;
}

QString TableInfo::columnType(const QMetaProperty &property) const
{
    if (QLatin1String(property.name()) == primaryFieldName)
        return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    switch (property.metaType().id()) {
    case QMetaType::QVariant:
        return QStringLiteral("INTEGER");
    case QMetaType::QByteArray:
        return QStringLiteral("BLOB");
    case QMetaType::QString:
        return QStringLiteral("TEXT");
    default:
        throw FrameworkException(QStringLiteral("FMordException"), QStringLiteral("unsupport Member type"));
    }
}

bool TableInfo::isIdentifier(const QString &name)
{
    static const QRegularExpression identifier(QStringLiteral("\\A[A-Za-z_][A-Za-z0-9_]*\\z"));
    return identifier.match(name).hasMatch();
}

void TableInfo::checkIdentifier(const QString &name)
{
    if (!isIdentifier(name))
        throw FrameworkException(QStringLiteral("FMordException"), QStringLiteral("not an identifier: ") + name);
}
