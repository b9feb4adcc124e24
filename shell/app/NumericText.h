#pragma once

#include <QString>
#include <QVariant>

// Numbers that arrive as text, read the way the server's clients always read them: leading
// blanks skipped, an optional sign, then the digits up to the first other character; 0 when
// there are none ("106" and "106b" give 106, "1.0.6" gives 1, "" and "abc" give 0).
namespace NumericText {
int intValue(const QString &text);
// A JSON number (cut to a whole number) or a numeric text; 0 for anything else.
int intValue(const QVariant &value);
} // namespace NumericText
