#pragma once

#include <QMetaType>

// The kinds of record property that reflection fills and reads. The JSON mapper, the
// dictionary conversion and the local store each support a subset of them, all through this
// one list, so a type means the same in all three.
enum class FieldKind {
    Text, // QString
    Bytes, // QByteArray
    Boolean, // bool
    Integer, // char, short, int, long, long long and their unsigned forms (not unsigned long long)
    UnsignedBig, // unsigned long long: taken as it comes
    Real, // double, float
    Date, // QDateTime
    AnyValue, // QVariant: a value of no stated type (the store keeps numbers in it)
    JsonArray, // QJsonArray: raw JSON elements
    Dictionary, // QVariantMap
    List, // any other sequential container (QVariantList, QList of records, ...)
    Record, // a Q_GADGET value type
    Object, // a pointer to a QObject subclass
    Unsupported,
};

namespace FieldKinds {

FieldKind of(QMetaType type);

// The element type of a List kind.
QMetaType elementType(QMetaType listType);

} // namespace FieldKinds
