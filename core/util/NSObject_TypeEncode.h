#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QVariant>

#include <optional>

// Lenient conversions of a loosely typed value (as parsed from JSON) to the kinds a record
// property holds. A value is a text (QString), a number (any arithmetic type, booleans
// included) or any other object; each conversion says what it gives for each.
namespace NSObject_TypeEncode {

bool isText(const QVariant &value);
bool isNumber(const QVariant &value);

// Text: itself. Number: its decimal text (1 gives "1"). Other: its description ("<null>" for null).
QString asString(const QVariant &value);
// Text: its value when the whole text matches "^-?\d+.?\d?" (so "12" and "12.5" convert,
// "12.55" does not), else no value. Number: itself. Other: no value.
QVariant asNumber(const QVariant &value);
// The whole part of asNumber; no value when there is none or it lies outside the 64-bit range.
std::optional<qint64> asWholeNumber(const QVariant &value);
// asWholeNumber, 0 when it gives no value; the floating value of asNumber, 0 when there is none.
qint64 asInteger(const QVariant &value);
double asDouble(const QVariant &value);
// Text: "yyyy-MM-dd HH:mm:ss" in local time. Number: seconds since 1970-01-01 00:00 UTC.
// Invalid otherwise.
QDateTime asDate(const QVariant &value);
// Text: its 7-bit ASCII bytes (null when it holds another character). Number: the bytes of
// its decimal text. Null otherwise.
QByteArray asData(const QVariant &value);

// The value itself when it already has that type; for QString, QByteArray and QDateTime the
// conversions above; an invalid QVariant (no value) for any other type or a failed conversion.
QVariant objectAsBaseClass(const QVariant &value, QMetaType type);

} // namespace NSObject_TypeEncode
