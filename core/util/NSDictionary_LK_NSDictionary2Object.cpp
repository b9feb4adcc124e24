/*
 * Builds objects from parsed JSON dictionaries by matching each key to the property of the same
 * name through Qt's meta-object system, then converting the value to that property's declared
 * type. objectByClass chooses how to build the result from the target meta-type. For QObject
 * classes and gadget records it hands the dictionary to fill, which calls convertedValue for each
 * key and then a writer lambda that sets the property on the new instance. Nested dictionaries and
 * typed list elements recurse back into objectByClass, so one call builds a whole tree of records.
 * Scalars go through the lenient conversions of NSObject_TypeEncode.
 */
#include "core/util/NSDictionary_LK_NSDictionary2Object.h"

#include "core/util/FieldKind.h"
#include "core/util/NSObject_TypeEncode.h"

#include <QMetaProperty>
#include <QSequentialIterable>

#include <functional>
#include <limits>
#include <utility>

using namespace NSObject_TypeEncode;

namespace {

// Types the conversion can make from a dictionary of their own.
bool isConvertibleClass(QMetaType type)
{
    switch (FieldKinds::of(type)) {
    case FieldKind::Dictionary:
    case FieldKind::Text:
    case FieldKind::Record:
    case FieldKind::Object:
        return true;
    default:
        return type.id() == QMetaType::QVariantList;
    }
}

// Both a missing value and a JSON null count as absent, so such keys are skipped rather than
// written.
bool isNoValue(const QVariant &value)
{
    return !value.isValid() || value.metaType().id() == QMetaType::Nullptr;
}

QVariant listOfType(const QVariantList &elements, QMetaType type)
{
    // A plain QVariantList property, or a target that is not a typed list, takes the elements
    // unchanged.
    if (type.id() == QMetaType::QVariantList || FieldKinds::of(type) != FieldKind::List)
        return elements;
    QVariant list(type);
    QSequentialIterable iterable = list.view<QSequentialIterable>();
    const QMetaType elementType = iterable.metaContainer().valueMetaType();
    for (QVariant element : elements) {
        // For a QList<int> target, {"3", 4} becomes {3, 4}. One element that cannot be converted
        // drops the whole list, so the property keeps its default instead of getting a partial
        // list.
        if (element.metaType() != elementType && !element.convert(elementType))
            return {};
        iterable.addValue(element);
    }
    return list;
}

QVariant elementsConverted(const QVariantList &elements, const QMetaObject &meta, const QString &key)
{
    // For the key "drivers" this looks up class info named "__driversClass", whose value is a
    // meta-type name; a missing entry or an unknown name leaves the elements unchanged.
    const int info = meta.indexOfClassInfo(QByteArray("__" + key.toUtf8() + "Class").constData());
    if (info < 0)
        return elements;
    const QMetaType elementType = QMetaType::fromName(meta.classInfo(info).value());
    if (!elementType.isValid())
        return elements;
    QVariantList converted;
    for (const QVariant &element : elements) {
        // An element that is not a dictionary (or converts to nothing) is kept as it came.
        const QVariant object = element.metaType().id() == QMetaType::QVariantMap
                                    ? NSDictionary_LK_NSDictionary2Object::objectByClass(element.toMap(), elementType)
                                    : QVariant();
        converted.append(object.isValid() ? object : element);
    }
    return converted;
}

// std::cmp_* compares signed and unsigned values without conversion surprises: within<unsigned
// int>(-1) is false, and within<unsigned char>(300) is false.
template <typename T>
bool within(qint64 whole)
{
    // Unary plus lifts a char type to int, which the safe comparisons take.
    return std::cmp_greater_equal(whole, +std::numeric_limits<T>::min())
           && std::cmp_less_equal(whole, +std::numeric_limits<T>::max());
}

// Whether a property of that integer type holds the whole number.
bool holds(QMetaType type, qint64 whole)
{
    switch (type.id()) {
    case QMetaType::Char:
        return within<char>(whole);
    case QMetaType::SChar:
        return within<signed char>(whole);
    case QMetaType::UChar:
        return within<unsigned char>(whole);
    case QMetaType::Short:
        return within<short>(whole);
    case QMetaType::UShort:
        return within<unsigned short>(whole);
    case QMetaType::Int:
        return within<int>(whole);
    case QMetaType::UInt:
        return within<unsigned int>(whole);
    case QMetaType::Long:
        return within<long>(whole);
    case QMetaType::ULong:
        return within<unsigned long>(whole);
    case QMetaType::ULongLong:
        return within<unsigned long long>(whole);
    // Types not listed, such as LongLong or Bool, accept any qint64.
    default:
        return true;
    }
}

// The value for an integer property: 0 for a value that is no number; nothing, so that the
// property stays unset, for a number outside what the property holds.
QVariant integerValue(const QVariant &value, QMetaType type)
{
    // Only values that read as numbers are range-checked. For a uchar property, 300 gives no value
    // and the property stays unset. A text like "abc" fails asNumber, skips the check and becomes
    // 0 (or false) below.
    if (asNumber(value).isValid()) {
        const std::optional<qint64> whole = asWholeNumber(value);
        if (!whole || !holds(type, *whole))
            return {};
    }
    // Any nonzero whole number gives true, so 2 and "2" both set true; a non-number sets false.
    if (type.id() == QMetaType::Bool)
        return asInteger(value) != 0;
    QVariant number = asInteger(value);
    // Numbers were range-checked above, and a non-number is 0, which every integer type holds.
    number.convert(type);
    return number;
}

// The value to write into a property of that type, or no value to skip the key.
QVariant convertedValue(const QVariant &value, const QMetaProperty &property, const QMetaObject &meta,
                        const QString &key)
{
    const QMetaType type = property.metaType();
    if (value.metaType().id() == QMetaType::QVariantList)
        return listOfType(elementsConverted(value.toList(), meta, key).toList(), type);
    const FieldKind kind = FieldKinds::of(type);
    if (kind == FieldKind::AnyValue)
        return {}; // a property of no stated class is never guessed at
    // A dictionary is built into an object for the convertible types; for any other property type
    // it is passed on as is, and the property write accepts or refuses it.
    if (value.metaType().id() == QMetaType::QVariantMap) {
        if (isConvertibleClass(type))
            return NSDictionary_LK_NSDictionary2Object::objectByClass(value.toMap(), type);
        return value;
    }
    switch (kind) {
    case FieldKind::Boolean:
    case FieldKind::Integer:
        return integerValue(value, type);
    case FieldKind::Real: {
        QVariant number = asDouble(value);
        number.convert(type);
        return number;
    }
    case FieldKind::UnsignedBig:
        // Set as it came, unless it is a number the property cannot hold.
        if (asNumber(value).isValid() && !integerValue(value, type).isValid())
            return {};
        return value;
    default:
        // The remaining kinds go to objectAsBaseClass, which gives no value for any type other
        // than string, byte array and date.
        return objectAsBaseClass(value, type);
    }
}

// Tries each dictionary key against the class's properties and reports whether at least one write
// succeeded. The writer decides where a value lands: on a QObject or in gadget storage. Keys that
// match no property, nulls and unconvertible values are skipped without a warning.
bool fill(const QMetaObject &meta, const QVariantMap &dictionary,
          const std::function<bool(const QMetaProperty &, const QVariant &)> &write)
{
    bool anySet = false;
    for (auto it = dictionary.cbegin(); it != dictionary.cend(); ++it) {
        const int index = meta.indexOfProperty(it.key().toUtf8().constData());
        if (index < 0 || isNoValue(it.value()))
            continue;
        const QMetaProperty property = meta.property(index);
        const QVariant value = convertedValue(it.value(), property, meta, it.key());
        if (!isNoValue(value) && write(property, value))
            anySet = true;
    }
    return anySet;
}

// The key "age" with the value 30 gives "age:30".
QString keyValueText(const QString &key, const QVariant &value)
{
    return key + QLatin1Char(':') + asString(value);
}

} // namespace

namespace NSDictionary_LK_NSDictionary2Object {

QVariant objectByClass(const QVariantMap &dictionary, QMetaType type)
{
    // Map, string and list targets need no properties, so they are answered before the class
    // kinds.
    switch (type.id()) {
    case QMetaType::QVariantMap:
        return dictionary;
    case QMetaType::QString:
        return asString(dictionary);
    // One "key:value" text per entry, in the map's order, which is sorted by key.
    case QMetaType::QVariantList: {
        QVariantList texts;
        for (auto it = dictionary.cbegin(); it != dictionary.cend(); ++it)
            texts.append(keyValueText(it.key(), it.value()));
        return texts;
    }
    default:
        break;
    }
    if (FieldKinds::of(type) == FieldKind::Object) {
        // newInstance needs a Q_INVOKABLE constructor that takes no arguments; without one it
        // gives null, and the result is no value.
        QObject *object = type.metaObject()->newInstance();
        if (!object)
            return {};
        const bool anySet =
            fill(*type.metaObject(), dictionary, [object](const QMetaProperty &property, const QVariant &value) {
                // The nested object is picked out before the write so it can be given the new
                // object as parent either way; it is then deleted with its parent rather than left
                // without an owner.
                QObject *nested =
                    FieldKinds::of(property.metaType()) == FieldKind::Object ? value.value<QObject *>() : nullptr;
                const bool written = property.write(object, value);
                if (nested)
                    nested->setParent(object); // written or not, the nested object has one owner
                return written;
            });
        // An object with nothing set is deleted, so the caller never receives an empty object to
        // own.
        if (!anySet) {
            delete object;
            return {};
        }
        // Wraps the raw pointer in a QVariant of the pointer meta-type; from here the caller owns
        // the object.
        return QVariant(type, &object);
    }
    if (FieldKinds::of(type) == FieldKind::Record) {
        // A default-constructed record is written in place through its storage pointer and
        // returned only when at least one property was set.
        QVariant record(type);
        void *data = record.data();
        const bool anySet =
            fill(*type.metaObject(), dictionary, [data](const QMetaProperty &property, const QVariant &value) {
                return property.writeOnGadget(data, value);
            });
        return anySet ? record : QVariant();
    }
    // Any other meta-type gives no value.
    return {};
}

} // namespace NSDictionary_LK_NSDictionary2Object
