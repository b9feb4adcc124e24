// The rules the carpool screens share: open carpools, who is who, seat counts, time texts,
// the remark limit and the seats check's reading of a number.

#include "support/NamedCases.h"
#include "support/UiTest.h"

#include "core/session/UserInfoCache.h"
#include "mobility/carpool/CarpoolCreateViewController.h"
#include "mobility/carpool/CarpoolDetailViewController.h"
#include "mobility/carpool/CarpoolRules.h"

namespace {

// One row of the isOpen table: the isExpire text set on an otherwise default carpool, and whether
// isOpen must then report that carpool open.
struct OpenCase
{
    const char *name;
    const char *isExpire;
    bool open;
};
void PrintTo(const OpenCase &c, std::ostream *out)
{
    *out << c.name;
}
class CarpoolOpenTest : public ::testing::TestWithParam<OpenCase>
{};

// Only the exact text "1" counts as open. "01" reads as one as a number yet is still closed, and
// the empty text, "0" and a word are closed too.
TEST_P(CarpoolOpenTest, OnlyOneMeansOpen)
{
    CarpoolModel carpool;
    carpool.isExpire = QString::fromUtf8(GetParam().isExpire);
    EXPECT_EQ(CarpoolRules::isOpen(carpool), GetParam().open);
}

INSTANTIATE_TEST_SUITE_P(Values, CarpoolOpenTest,
                         ::testing::Values(OpenCase{"One", "1", true}, OpenCase{"Zero", "0", false},
                                           OpenCase{"Empty", "", false}, OpenCase{"LeadingZero", "01", false},
                                           OpenCase{"Word", "yes", false}),
                         NamedCases::ByName());

// Equal ids match only when they are not empty, so two users without ids are never taken for one
// person. isSignedInUser likewise rejects an empty id, both when the cached user has no id and
// when no user is cached.
TEST(CarpoolRulesTest, EmptyUserIdsNeverMatch)
{
    EXPECT_FALSE(CarpoolRules::sameUser(QString(), QString()));
    EXPECT_FALSE(CarpoolRules::sameUser(QStringLiteral(""), QStringLiteral("")));
    EXPECT_TRUE(CarpoolRules::sameUser(QStringLiteral("7"), QStringLiteral("7")));
    EXPECT_FALSE(CarpoolRules::sameUser(QStringLiteral("7"), QStringLiteral("8")));

    // The shared cache is reset before and after, so the users cached here do not carry into other
    // tests.
    UserInfoCache::resetShareApi();
    McUserModel nobody; // a cached user without an id, as after a broken reply
    UserInfoCache::shareApi()->setMcUserModel(nobody);
    EXPECT_FALSE(CarpoolRules::isSignedInUser(QString()));
    UserInfoCache::shareApi()->setMcUserModel(std::nullopt);
    EXPECT_FALSE(CarpoolRules::isSignedInUser(QString()));
    UserInfoCache::resetShareApi();
}

// memberCount is the joined list's length less one for the creator, and an empty list gives 0
// rather than -1: three entries give 2. offeredSeats reads the text and clamps it to 0..999, and
// text with no number gives 0.
TEST(CarpoolRulesTest, MembersAreTheListLessTheCreatorAndSeatsAreClamped)
{
    CarpoolModel carpool;
    EXPECT_EQ(CarpoolRules::memberCount(carpool), 0);
    carpool.joinMcUserList = {McUserModel{}, McUserModel{}, McUserModel{}};
    EXPECT_EQ(CarpoolRules::memberCount(carpool), 2);
    EXPECT_EQ(CarpoolRules::offeredSeats(QStringLiteral("3")), 3);
    EXPECT_EQ(CarpoolRules::offeredSeats(QStringLiteral("-4")), 0);
    EXPECT_EQ(CarpoolRules::offeredSeats(QStringLiteral("100000")), 999);
    EXPECT_EQ(CarpoolRules::offeredSeats(QStringLiteral("abc")), 0);
}

// One stamp, with the texts the list row and the detail screen must each make of it.
struct TimeCase
{
    const char *name;
    const char *stamp;
    const char *list;
    const char *detail;
};
void PrintTo(const TimeCase &c, std::ostream *out)
{
    *out << c.name;
}
class CarpoolTimeTextTest : public ::testing::TestWithParam<TimeCase>
{};

// A 14-digit stamp is split into date and time on both screens, and the detail drops the seconds.
// A 12-digit stamp is reformatted only on the detail, while the list shows it as it came. Eight
// digits and the empty text pass through unchanged.
TEST_P(CarpoolTimeTextTest, FullStampsAreRewrittenShortOnesShownAsTheyCame)
{
    const QString stamp = QString::fromUtf8(GetParam().stamp);
    EXPECT_EQ(CarpoolRules::listDepartText(stamp), QString::fromUtf8(GetParam().list));
    EXPECT_EQ(CarpoolRules::detailDepartText(stamp), QString::fromUtf8(GetParam().detail));
}

INSTANTIATE_TEST_SUITE_P(
    Values, CarpoolTimeTextTest,
    ::testing::Values(TimeCase{"WithSeconds", "20261215083000", "2026-12-15 08:30:00", "2026-12-15 08:30"},
                      TimeCase{"WithoutSeconds", "202612150830", "202612150830", "2026-12-15 08:30"},
                      TimeCase{"DateOnly", "20261215", "20261215", "20261215"}, TimeCase{"Empty", "", "", ""}),
    NamedCases::ByName());

// The cut counts UTF-16 units: 20 pass whole and a 21st is dropped. When unit 20 would be the
// first half of a surrogate pair, the whole pair goes, leaving 19. With 18 units before it, the
// pair ends at unit 20 and is kept.
TEST(CarpoolRulesTest, RemarkIsCutToTwentyUnitsWithoutBreakingAPair)
{
    const QString twenty(20, QChar(u'拼'));
    EXPECT_EQ(CarpoolRules::cutRemark(twenty), twenty);
    EXPECT_EQ(CarpoolRules::cutRemark(twenty + QStringLiteral("车")), twenty);
    // 19 units, then an emoji of two units: keeping 20 would split the pair.
    const QString nineteen(19, QChar(u'a'));
    const QString emoji = QString::fromUtf8("\xF0\x9F\x9A\x97");
    const QString cut = CarpoolRules::cutRemark(nineteen + emoji + QStringLiteral("b"));
    EXPECT_EQ(cut, nineteen);
    EXPECT_EQ(CarpoolRules::cutRemark(QString(18, QChar(u'a')) + emoji + QStringLiteral("b")),
              QString(18, QChar(u'a')) + emoji);
}

struct NumberCase
{
    const char *name;
    const char *text;
    qint64 value;
};
void PrintTo(const NumberCase &c, std::ostream *out)
{
    *out << c.name;
}
class SeatsNumberTest : public ::testing::TestWithParam<NumberCase>
{};

// leadingInteger skips leading blanks, then takes a sign and the digits up to the first other
// character. It gives 0 when there are none and applies no 999 seat limit. Text beyond int is
// clamped to int's maximum even though the result is 64-bit.
TEST_P(SeatsNumberTest, ReadsTheLeadingNumber)
{
    EXPECT_EQ(CarpoolCreateViewController::leadingInteger(QString::fromUtf8(GetParam().text)), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Values, SeatsNumberTest,
                         ::testing::Values(NumberCase{"ThreeDigits", "999", 999},
                                           NumberCase{"FourDigits", "1000", 1000},
                                           NumberCase{"SpacesDigitsLetter", "  12x", 12},
                                           NumberCase{"Negative", "-5", -5}, NumberCase{"PlusSign", "+7", 7},
                                           NumberCase{"Letters", "abc", 0}, NumberCase{"Empty", "", 0},
                                           NumberCase{"BeyondInt", "99999999999999999999", 2147483647}),
                         NamedCases::ByName());

// One order: the driver name, the score text and the status text, and the status line the order
// panel must show for them.
struct StatusCase
{
    const char *name;
    const char *driver;
    const char *scores;
    const char *status;
    const char *text;
};
void PrintTo(const StatusCase &c, std::ostream *out)
{
    *out << c.name;
}
class OrderPanelStatusTest : public ::testing::TestWithParam<StatusCase>
{};

TEST_P(OrderPanelStatusTest, ReadsDriverScoreAndStatus)
{
    OrderModel order;
    order.mcDriver.name = QString::fromUtf8(GetParam().driver);
    order.driverScores = QString::fromUtf8(GetParam().scores);
    order.status = QString::fromUtf8(GetParam().status);
    EXPECT_EQ(CarpoolDetailViewController::orderStatusText(order), QString::fromUtf8(GetParam().text));
}

// Status "3" splits on the score: "80" gives the rated text and "0" the not-rated one. Statuses
// "-1" and "0" have texts of their own, with no driver or score set.
INSTANTIATE_TEST_SUITE_P(Values, OrderPanelStatusTest,
                         ::testing::Values(StatusCase{"Rated", "赵师傅", "80", "3", "状态：已评价"},
                                           StatusCase{"NotRated", "赵师傅", "0", "3", "状态：未评价"},
                                           StatusCase{"Closed", "", "", "-1", "状态：交易关闭"},
                                           StatusCase{"NotTaken", "", "", "0", "状态：未接"}),
                         NamedCases::ByName());

} // namespace
