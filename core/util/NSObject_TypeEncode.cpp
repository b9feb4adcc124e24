/*
 * Implements the lenient conversions that the dictionary-to-object code uses for scalar
 * properties. Each function first sorts a value into text, number (by its FieldKind) or other, and
 * then converts it. asNumber is the gate for the numeric readers: asWholeNumber narrows its result
 * to 64 bits, while asInteger and asDouble fall back to zero. asString, asData and asDate serve
 * objectAsBaseClass for string, byte-array and date properties.
 */
#include "core/util/NSObject_TypeEncode.h"

#include "core/util/FieldKind.h"
#include "core/wire/JSONModel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace NSObject_TypeEncode {

bool isText(const QVariant &value)
{
    return value.metaType().id() == QMetaType::QString;
}

bool isNumber(const QVariant &value)
{
    // Booleans count as numbers, so true reads as 1 in every numeric conversion.
    switch (FieldKinds::of(value.metaType())) {
    case FieldKind::Boolean:
    case FieldKind::Integer:
    case FieldKind::UnsignedBig:
    case FieldKind::Real:
        return true;
    default:
        return false;
    }
}

QString asString(const QVariant &value)
{
    if (isText(value))
        return value.toString();
    if (isNumber(value)) {
        switch (value.metaType().id()) {
        case QMetaType::Float:
        case QMetaType::Double:
            return JSONModel::numberText(value.toDouble());
        case QMetaType::Bool:
            // Booleans print as "1" and "0", not "true" and "false".
            return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
        default:
            return value.toString();
        }
    }
    if (!value.isValid() || value.isNull())
        return QStringLiteral("<null>");
    // Maps and lists are described as compact JSON, so a map holding a: 1 gives {"a":1}.
    const QJsonValue json = QJsonValue::fromVariant(value);
    if (json.isObject())
        return QString::fromUtf8(QJsonDocument(json.toObject()).toJson(QJsonDocument::Compact));
    if (json.isArray())
        return QString::fromUtf8(QJsonDocument(json.toArray()).toJson(QJsonDocument::Compact));
    return value.toString();
}

QVariant asNumber(const QVariant &value)
{
    if (isNumber(value))
        return value;
    if (!isText(value))
        return {};
    // The pattern's "." stands for any one character, as the server-side texts were checked.
    static const QRegularExpression pattern(QStringLiteral("\\A(?:-?\\d+.?\\d?)\\z"));
    static const QRegularExpression leadingNumber(QStringLiteral("^-?\\d+(?:\\.\\d+)?(?:[eE][-+]?\\d+)?"));
    const QString text = value.toString();
    if (!pattern.match(text).hasMatch())
        return {};
    // The first pattern checks the shape, and the second takes the leading number to convert.
    // "12a" passes, because "." matches the 'a', and yields 12; "12.5" yields 12.5. A matching
    // text always gives a double.
    return leadingNumber.match(text).captured().toDouble();
}

std::optional<qint64> asWholeNumber(const QVariant &value)
{
    const QVariant number = asNumber(value);
    switch (number.metaType().id()) {
    case QMetaType::UnknownType:
        return std::nullopt;
    case QMetaType::Double:
    case QMetaType::Float: {
        // Casting a double outside the range is undefined; 2^63 is exact as a double.
        const double whole = std::trunc(number.toDouble());
        if (!(whole >= -9223372036854775808.0 && whole < 9223372036854775808.0))
            return std::nullopt;
        return static_cast<qint64>(whole);
    }
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        // An unsigned value above the qint64 maximum, such as 2^63, gives no value rather than
        // wrapping to a negative number.
        if (number.toULongLong() > quint64(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return qint64(number.toULongLong());
    default:
        // Signed integers and booleans convert directly.
        return number.toLongLong();
    }
}

qint64 asInteger(const QVariant &value)
{
    return asWholeNumber(value).value_or(0);
}

double asDouble(const QVariant &value)
{
    const QVariant number = asNumber(value);
    return number.isValid() ? number.toDouble() : 0.0;
}

QDateTime asDate(const QVariant &value)
{
    if (isText(value))
        return QDateTime::fromString(value.toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (isNumber(value)) {
        // About 290 million years either side of 1970: the cast below is undefined past 2^63.
        constexpr double maxMilliseconds = 9.2e18;
        // Seconds become whole milliseconds, cut towards zero: 1.5 gives 1500.
        const double milliseconds = std::trunc(value.toDouble() * 1000.0);
        if (!(std::fabs(milliseconds) < maxMilliseconds))
            return {};
        return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(milliseconds));
    }
    return {};
}

QByteArray asData(const QVariant &value)
{
    if (!isText(value) && !isNumber(value))
        return {};
    const QString text = asString(value);
    for (const QChar ch : text) {
        // Any character above 0x7f gives a null array, so toLatin1 below only ever sees ASCII and
        // maps one byte per character.
        if (ch.unicode() > 0x7f)
            return {};
    }
    return text.toLatin1();
}

QVariant objectAsBaseClass(const QVariant &value, QMetaType type)
{
    // A value already of the target type is returned without conversion.
    if (value.metaType() == type)
        return value;
    switch (type.id()) {
    case QMetaType::QString:
        return asString(value);
    case QMetaType::QByteArray: {
        const QByteArray data = asData(value);
        return data.isNull() ? QVariant() : QVariant(data);
    }
    case QMetaType::QDateTime: {
        const QDateTime date = asDate(value);
        return date.isValid() ? QVariant(date) : QVariant();
    }
    default:
        return {};
    }
}

} // namespace NSObject_TypeEncode
