/*
 * Checks that VersionDecision::promptFor chooses the expected prompt for an UpgradeModel built
 * from three version texts. Each named case sets the minimum, the new version number and the
 * product version text. The cases cover a mandatory prompt outranking an optional one, the current
 * version, product versions compared as text, absent fields and non-numeric minimums.
 */
#include "shell/app/VersionDecision.h"
#include "support/NamedCases.h"

#include <gtest/gtest.h>

namespace {

using VersionDecision::Prompt;

// Each text goes into one UpgradeModel member, in the order minVersion, myNewVersion, pdtVersion.
// A nullptr becomes a null QString through fromUtf8.
struct Case
{
    const char *name;
    const char *minVersion;
    const char *newVersion;
    const char *pdtVersion;
    Prompt expected;
};

// Lets gtest print a failing case by its name rather than by its bytes.
void PrintTo(const Case &c, std::ostream *out)
{
    *out << c.name;
}

class VersionDecisionTest : public ::testing::TestWithParam<Case>
{};

TEST_P(VersionDecisionTest, PromptFollowsTheThresholds)
{
    const Case &c = GetParam();
    UpgradeModel upgrade;
    upgrade.minVersion = QString::fromUtf8(c.minVersion);
    upgrade.myNewVersion = QString::fromUtf8(c.newVersion);
    upgrade.pdtVersion = QString::fromUtf8(c.pdtVersion);
    EXPECT_EQ(VersionDecision::promptFor(upgrade), c.expected);
}

// Absent values are null texts, the way a record leaves a member that was not sent.
INSTANTIATE_TEST_SUITE_P(
    Cases, VersionDecisionTest,
    ::testing::Values(Case{"MandatoryWinsOverOptional", "106", "106", "1.0.6", Prompt::Mandatory},
                      Case{"CurrentVersionPromptsNothing", "105", "105", STAFFRIDE_VERSION, Prompt::None},
                      Case{"NewerProductTextAloneIsOptional", "100", "105", "1.0.6", Prompt::Optional},
                      Case{"TenSortsBeforeFiveAsText", "100", "105", "1.0.10", Prompt::None},
                      Case{"NewVersionNumberIsOptional", "100", "106", "1.0.10", Prompt::Optional},
                      Case{"MissingFieldsPromptNothing", nullptr, nullptr, nullptr, Prompt::None},
                      Case{"NonNumericMinimumReadsAsZero", "abc", "105", STAFFRIDE_VERSION, Prompt::None},
                      Case{"LeadingDigitsOfMinimumCount", "107b", nullptr, nullptr, Prompt::Mandatory}),
    NamedCases::ByName());

} // namespace
