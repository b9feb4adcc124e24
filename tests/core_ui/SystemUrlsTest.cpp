/*
 * Checks, one named case at a time, how SystemUrls reduces a typed phone number to the characters
 * that get dialled and builds tel: and sms: addresses from them. A case whose expected result is
 * empty also expects both addresses to be empty.
 */
#include "core/ui/SystemUrls.h"
#include "support/NamedCases.h"

struct DialCase
{
    const char *name;
    const char *number;
    const char *dialled; // empty: nothing to dial
};

// Prints only the case's name in test output, so a failing run names the case rather than dumping
// the struct.
void PrintTo(const DialCase &c, std::ostream *out)
{
    *out << c.name;
}

class DialledNumberTest : public ::testing::TestWithParam<DialCase>
{};

TEST_P(DialledNumberTest, KeepsTheDigitsAndALeadingPlus)
{
    const QString number = QString::fromUtf8(GetParam().number);
    const QString dialled = QString::fromUtf8(GetParam().dialled);
    EXPECT_EQ(SystemUrls::dialableNumber(number), dialled);
    // No digit, no address: an empty one, which nothing opens.
    EXPECT_EQ(SystemUrls::telUrl(number).toString(), dialled.isEmpty() ? QString() : QStringLiteral("tel:") + dialled);
    EXPECT_EQ(SystemUrls::smsUrl(number).toString(), dialled.isEmpty() ? QString() : QStringLiteral("sms:") + dialled);
}

// The cases show the rule under test. ASCII digits are kept, and a plus survives only ahead of the
// first digit: " +86 138-0000-0001" gives "+8613800000001" and "++86" gives "+86", while "138+1"
// gives "1381". Fullwidth digits and a lone plus give nothing. The fourth argument names each
// generated test after its case.
INSTANTIATE_TEST_SUITE_P(
    Cases, DialledNumberTest,
    ::testing::Values(DialCase{"Plain", "13900000004", "13900000004"},
                      DialCase{"SpacesAndDashes", "+86 138-0000-0001", "+8613800000001"},
                      DialCase{"BlanksBeforeThePlus", " +86 138", "+86138"}, DialCase{"PlusInside", "138+1", "1381"},
                      DialCase{"TwoPluses", "++86", "+86"}, DialCase{"CommandText", "138;rm -rf/&x=1#", "1381"},
                      DialCase{"WideDigits", "１３８", ""}, DialCase{"PlusAlone", "+", ""}, DialCase{"Empty", "", ""}),
    NamedCases::ByName());
