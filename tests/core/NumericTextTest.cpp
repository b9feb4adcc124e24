/*
 * Checks NumericText::intValue on texts and other QVariant values. A text gives its leading whole
 * number after blanks and a sign, stopping at a point, a unit or full-width digits, and gives 0
 * when it has no number. Numbers are cut toward zero, every result past int is clamped to its
 * limits, and a map gives 0.
 */
#include "core/util/NumericText.h"
#include "support/NamedCases.h"

#include <limits>

namespace {

struct NumberCase
{
    const char *name;
    QVariant value;
    int read;
};

void PrintTo(const NumberCase &c, std::ostream *out)
{
    *out << c.name;
}

class NumericTextTest : public ::testing::TestWithParam<NumberCase>
{};

TEST_P(NumericTextTest, ReadsTheLeadingWholeNumber)
{
    EXPECT_EQ(NumericText::intValue(GetParam().value), GetParam().read);
}

// The int limits to which text, double and 64-bit values beyond the range are clamped.
constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

// "85.5" and "1.0.6" stop at the first point, giving 85 and 1, and -3.7 cuts to -3 rather than
// rounding to -4.
INSTANTIATE_TEST_SUITE_P(Cases, NumericTextTest,
                         ::testing::Values(NumberCase{"Digits", QStringLiteral("106"), 106},
                                           NumberCase{"Decimal", QStringLiteral("85.5"), 85},
                                           NumberCase{"UnitAfter", QStringLiteral("85分"), 85},
                                           NumberCase{"Version", QStringLiteral("1.0.6"), 1},
                                           NumberCase{"BlanksAndSign", QStringLiteral("  -4 "), -4},
                                           NumberCase{"Plus", QStringLiteral("+7"), 7},
                                           NumberCase{"Empty", QString(), 0},
                                           NumberCase{"Word", QStringLiteral("abc"), 0},
                                           NumberCase{"WideDigits", QStringLiteral("８５"), 0},
                                           NumberCase{"TextPastInt", QStringLiteral("99999999999"), kMax},
                                           NumberCase{"TextBelowInt", QStringLiteral("-99999999999"), kMin},
                                           NumberCase{"JsonNumberCut", QVariant(-3.7), -3},
                                           NumberCase{"JsonNumberPastInt", QVariant(1e20), kMax},
                                           NumberCase{"LongLongPastInt", QVariant(qint64(3000000000)), kMax},
                                           NumberCase{"UnsignedPastInt", QVariant(quint64(3000000000)), kMax},
                                           NumberCase{"Object", QVariant(QVariantMap{{"a", 1}}), 0}),
                         NamedCases::ByName());

} // namespace
