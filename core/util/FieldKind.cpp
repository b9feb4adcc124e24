/*
 * Maps a Qt meta type to the field kind the reflection code works with, and gives the element type
 * of a list kind.
 */
#include "core/util/FieldKind.h"

#include <QSequentialIterable>
#include <QVariant>

namespace FieldKinds {

FieldKind of(QMetaType type)
{
    // The switch runs first, so a type listed here (QJsonArray, say) gets its own kind even if it
    // could also be viewed as a sequence below.
    switch (type.id()) {
    case QMetaType::QString:
        return FieldKind::Text;
    case QMetaType::QByteArray:
        return FieldKind::Bytes;
    case QMetaType::Bool:
        return FieldKind::Boolean;
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
        return FieldKind::Integer;
    // Kept apart from Integer, since its values above the signed 64-bit range fit none of the
    // other types.
    case QMetaType::ULongLong:
        return FieldKind::UnsignedBig;
    case QMetaType::Double:
    case QMetaType::Float:
        return FieldKind::Real;
    case QMetaType::QDateTime:
        return FieldKind::Date;
    case QMetaType::QVariant:
        return FieldKind::AnyValue;
    case QMetaType::QJsonArray:
        return FieldKind::JsonArray;
    case QMetaType::QVariantMap:
        return FieldKind::Dictionary;
    default:
        break;
    }
    // Gadgets and QObject pointers count only when they have a meta object, since reflection reads
    // their properties from it.
    if (type.flags().testFlag(QMetaType::IsGadget) && type.metaObject())
        return FieldKind::Record;
    if (type.flags().testFlag(QMetaType::PointerToQObject) && type.metaObject())
        return FieldKind::Object;
    // Anything Qt can iterate as a sequence falls here, QVariantList and QList of records
    // included; a type that matches nothing is Unsupported.
    if (QMetaType::canView(type, QMetaType::fromType<QSequentialIterable>()))
        return FieldKind::List;
    return FieldKind::Unsupported;
}

QMetaType elementType(QMetaType listType)
{
    // A default-constructed value of the list type is built only so its container metadata can be
    // read; the element type comes from that metadata and not from any element.
    QVariant list(listType);
    return list.view<QSequentialIterable>().metaContainer().valueMetaType();
}

} // namespace FieldKinds
