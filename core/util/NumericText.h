#pragma once

#include <QString>
#include <QVariant>

// The one reading of a whole number that arrives as text (scores, credits, counts, flags, order
// status), the way the server's clients always read them: leading blanks skipped, an optional
// sign, then the digits up to the first other character; 0 when there are none ("106" and
// "106b" give 106, "85.5" gives 85, "1.0.6" gives 1, "" and "abc" give 0). Past the range of
// int it stays at the nearest end.
namespace NumericText {
int intValue(const QString &text);
// A JSON number (cut to a whole number) or a numeric text; 0 for anything else.
int intValue(const QVariant &value);
} // namespace NumericText
