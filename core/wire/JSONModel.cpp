#include "core/wire/JSONModel.h"

#include "core/util/FieldKind.h"

#include <QHash>
#include <QJsonArray>
#include <QLocale>
#include <QMetaProperty>
#include <QSequentialIterable>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

QString memberName(const QMetaObject &meta, const QMetaProperty &property)
{
    const QByteArray key = QByteArray("json:") + property.name();
    const int index = meta.indexOfClassInfo(key.constData());
    return index >= 0 ? QString::fromUtf8(meta.classInfo(index).value()) : QString::fromUtf8(property.name());
}

struct Field
{
    QMetaProperty property;
    QString member;
    // The same name in Latin-1 when it is plain ASCII, as every member name of the API is: a
    // lookup by it compares bytes with the parsed keys instead of converting each one.
    QByteArray latin1Member;

    QJsonValue in(const QJsonObject &object) const
    {
        return latin1Member.isEmpty() ? object.value(member) : object.value(QLatin1StringView(latin1Member));
    }
};

Field fieldFor(const QMetaObject &meta, const QMetaProperty &property)
{
    Field field{property, memberName(meta, property), {}};
    const QByteArray utf8 = field.member.toUtf8();
    if (!utf8.isEmpty() && std::all_of(utf8.cbegin(), utf8.cend(), [](char c) { return uchar(c) < 0x80; }))
        field.latin1Member = utf8;
    return field;
}

// The fields of a record class with their JSON member names, worked out once per class: every
// reply maps through them. Inherited fields (the reply envelope) come first.
const QList<Field> &fieldsOf(const QMetaObject &meta)
{
    static QHash<const QMetaObject *, QList<Field>> cache;
    auto it = cache.find(&meta);
    if (it == cache.end()) {
        QList<Field> fields;
        for (int i = 0; i < meta.propertyCount(); ++i)
            fields.append(fieldFor(meta, meta.property(i)));
        it = cache.insert(&meta, fields);
    }
    return *it;
}

bool isRecord(QMetaType type)
{
    return FieldKinds::of(type) == FieldKind::Record;
}

bool fillRecord(QMetaType type, void *record, const QJsonValue &json, QString *error);

// The lowest qint64, exact as a double; its negation is one past the highest.
constexpr double kLongLongMin = double(std::numeric_limits<qint64>::min());

// Converts one JSON value into a QVariant of the property's type; false when it does not fit.
bool convert(QMetaType type, const QJsonValue &value, QVariant &result, QString *error)
{
    switch (FieldKinds::of(type)) {
    case FieldKind::Text:
        if (value.isString()) {
            result = value.toString();
            return true;
        }
        if (value.isDouble()) {
            result = JSONModel::numberText(value.toDouble());
            return true;
        }
        break;
    case FieldKind::Integer: {
        // A whole number the field's type cannot hold does not fit, like a value of another kind:
        // taken as 0 or cut short, it would pass for a value the server never sent.
        const double number = value.toDouble();
        if (value.isDouble() && std::trunc(number) == number && number >= kLongLongMin && number < -kLongLongMin) {
            result = qint64(number);
            if (result.convert(type) && result.toDouble() == number)
                return true;
        }
        break;
    }
    case FieldKind::JsonArray:
        if (value.isArray()) {
            result = value.toArray();
            return true;
        }
        break;
    case FieldKind::Record:
        result = QVariant(type);
        return fillRecord(type, result.data(), value, error);
    case FieldKind::List:
        if (value.isArray()) {
            result = QVariant(type);
            QSequentialIterable list = result.view<QSequentialIterable>();
            const QMetaType elementType = list.metaContainer().valueMetaType();
            for (const QJsonValue &element : value.toArray()) {
                QVariant item;
                if (!convert(elementType, element, item, error))
                    return false;
                list.addValue(item);
            }
            return true;
        }
        break;
    default:
        break;
    }
    if (error)
        *error = QStringLiteral("a value of the wrong kind for %1").arg(QString::fromUtf8(type.name()));
    return false;
}

// Writes a converted value into the record's field. QMetaProperty::writeOnGadget would copy the
// value first, which detaches it: a nested record or list would be copied whole once more for
// every reply. The record class's own property writer takes the value as it is.
void writeField(const QMetaProperty &property, void *record, QVariant &value)
{
    const QMetaObject *meta = property.enclosingMetaObject();
    if (!meta->d.static_metacall || property.metaType() != value.metaType()) {
        property.writeOnGadget(record, value);
        return;
    }
    int status = -1;
    int flags = 0;
    void *argv[] = {value.data(), &value, &status, &flags};
    meta->d.static_metacall(reinterpret_cast<QObject *>(record), QMetaObject::WriteProperty,
                            property.relativePropertyIndex(), argv);
}

bool fillRecord(QMetaType type, void *record, const QJsonValue &json, QString *error)
{
    if (!json.isObject()) {
        if (error)
            *error = QStringLiteral("%1 needs a JSON object").arg(QString::fromUtf8(type.name()));
        return false;
    }
    const QJsonObject object = json.toObject();
    const QMetaObject &meta = *type.metaObject();
    for (const Field &field : fieldsOf(meta)) {
        const QMetaProperty &property = field.property;
        const QJsonValue value = field.in(object);
        if (value.isUndefined() || value.isNull()) {
            if (property.isRequired()) {
                if (error)
                    *error = QStringLiteral("required %1.%2 is missing")
                                 .arg(QString::fromUtf8(meta.className()), QString::fromUtf8(property.name()));
                return false;
            }
            continue;
        }
        QVariant converted;
        if (!convert(property.metaType(), value, converted, error)) {
            // An optional nested record that does not fit stays empty; anything else rejects.
            if (isRecord(property.metaType()) && !property.isRequired())
                continue;
            return false;
        }
        writeField(property, record, converted);
    }
    return true;
}

QJsonValue toJson(const QVariant &value)
{
    const QMetaType type = value.metaType();
    switch (FieldKinds::of(type)) {
    case FieldKind::Text:
        return value.toString().isNull() ? QJsonValue(QJsonValue::Undefined) : QJsonValue(value.toString());
    case FieldKind::Integer:
        return value.toLongLong();
    case FieldKind::JsonArray:
        return value.toJsonArray();
    case FieldKind::Record:
        return JSONModel::toDictionary(type, value.constData());
    case FieldKind::List: {
        QJsonArray array;
        QVariant copy = value;
        for (const QVariant &element : copy.view<QSequentialIterable>())
            array.append(toJson(element));
        return array;
    }
    default:
        break;
    }
    return QJsonValue(QJsonValue::Undefined);
}

} // namespace

namespace JSONModel {

bool initWithDictionary(QMetaType type, void *record, const QJsonValue &json, QString *error)
{
    Q_ASSERT(isRecord(type));
    QVariant filled(type);
    if (!fillRecord(type, filled.data(), json, error))
        return false;
    type.destruct(record);
    type.construct(record, filled.constData());
    return true;
}

QJsonObject toDictionary(QMetaType type, const void *record)
{
    QJsonObject object;
    for (const Field &field : fieldsOf(*type.metaObject())) {
        const QJsonValue value = toJson(field.property.readOnGadget(record));
        if (!value.isUndefined())
            object.insert(field.member, value);
    }
    return object;
}

QString numberText(double value)
{
    if (std::trunc(value) == value && std::fabs(value) < 9007199254740992.0)
        return QString::number(static_cast<qint64>(value));
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

} // namespace JSONModel
