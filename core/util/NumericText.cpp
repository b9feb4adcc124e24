/*
 * Reads whole numbers leniently from text or from a QVariant, holding them at the ends of int's
 * range instead of failing.
 */
#include "core/util/NumericText.h"

#include <algorithm>
#include <limits>

namespace NumericText {

int intValue(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    qint64 value = 0;
    for (; i < text.size() && text.at(i) >= u'0' && text.at(i) <= u'9'; ++i) {
        // Accumulates in 64 bits so the check below sees the overflow before it wraps.
        // "2147483648" exceeds INT_MAX and returns INT_MAX, or INT_MIN with a leading minus.
        value = value * 10 + (text.at(i).unicode() - u'0');
        // Saturates instead of wrapping, so an absurd text never reads as a small number.
        if (value > std::numeric_limits<int>::max())
            return negative ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    }
    // After the loop the value is at most INT_MAX, so both signs fit in int.
    return int(negative ? -value : value);
}

int intValue(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
        return intValue(value.toString());
    case QMetaType::Double:
    case QMetaType::Float:
        // Cut towards zero, as a number read as a whole number is.
        return int(std::clamp(value.toDouble(), double(std::numeric_limits<int>::min()),
                              double(std::numeric_limits<int>::max())));
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Bool:
        return int(
            std::clamp<qint64>(value.toLongLong(), std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    case QMetaType::ULongLong:
        // Unsigned 64-bit values are capped only from above, since they are never negative.
        return int(std::min<quint64>(value.toULongLong(), std::numeric_limits<int>::max()));
    default:
        // Other types, such as a map or a null, give 0.
        return 0;
    }
}

} // namespace NumericText
