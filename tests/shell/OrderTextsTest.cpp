/*
 * Checks the text helpers of the order screens: how an order's status and its driver score become
 * the list's status text, how a creation stamp is cut into the list and detail forms, how a car
 * number is masked, and how long after departure an appraisal stays open. The status cases run as
 * one parameterised suite, each case named after its name field; the other checks are plain values
 * traced through each helper.
 */
#include "mobility/orders/OrderTexts.h"
#include "mobility/orders/OrderDetailViewController.h"
#include "support/NamedCases.h"
#include "support/UiTest.h"

// One status case: the status and driverScores strings are put on an order as UTF-8, and text is
// the status text the list is expected to show for them.
struct StatusCase
{
    const char *name;
    const char *status;
    const char *driverScores;
    const char *text;
};

void PrintTo(const StatusCase &c, std::ostream *out)
{
    *out << c.name;
}

class OrderStatusTextTest : public ::testing::TestWithParam<StatusCase>
{};

// The list text depends on both fields, so the same status "2" reads 未评价 with a score of "0" and
// 已评价 with "80".
TEST_P(OrderStatusTextTest, ListReadsTheStatus)
{
    OrderModel order;
    order.status = QString::fromUtf8(GetParam().status);
    order.driverScores = QString::fromUtf8(GetParam().driverScores);
    EXPECT_EQ(OrderTexts::listStatus(order), QString::fromUtf8(GetParam().text));
}

// Statuses "0" and "4" both read 未接单 and "-1" reads 交易关闭; a finished order ("2" or "3") reads 未评价
// while its score is "0" or empty, and 已评价 once the score is a number, even with a decimal or a
// trailing unit such as 分.
INSTANTIATE_TEST_SUITE_P(
    Cases, OrderStatusTextTest,
    ::testing::Values(StatusCase{"Waiting", "0", "", "未接单"}, StatusCase{"Closed", "-1", "", "交易关闭"},
                      StatusCase{"Expired", "4", "", "未接单"}, StatusCase{"FinishedNotRated", "2", "0", "未评价"},
                      StatusCase{"FinishedNoScore", "3", "", "未评价"}, StatusCase{"Rated", "2", "80", "已评价"},
                      StatusCase{"RatedWithADecimal", "2", "80.0", "已评价"},
                      StatusCase{"RatedWithAUnit", "2", "80分", "已评价"}),
    NamedCases::ByName());

// Fourteen or twelve digits give yy-MM-dd, two spaces, then HH:mm; ten digits are too short to cut
// and come back unchanged, as does an empty stamp. The detail form keeps the four-digit year.
TEST(OrderTextsTest, CreationTimeIsCutFromItsFixedPositionsOrShownAsItCame)
{
    EXPECT_EQ(OrderTexts::listCreateTime(QStringLiteral("20261214093512")), QStringLiteral("26-12-14  09:35"));
    EXPECT_EQ(OrderTexts::listCreateTime(QStringLiteral("202612140935")), QStringLiteral("26-12-14  09:35"));
    EXPECT_EQ(OrderTexts::listCreateTime(QStringLiteral("2026121409")), QStringLiteral("2026121409"));
    EXPECT_EQ(OrderTexts::listCreateTime(QString()), QString());
    EXPECT_EQ(OrderTexts::detailTime(QStringLiteral("20261214093512")), QStringLiteral("2026-12-14 09:35"));
    EXPECT_EQ(OrderTexts::detailTime(QString()), QString());
    EXPECT_EQ(OrderTexts::detailTime(QStringLiteral("2026-12")), QStringLiteral("2026-12"));
}

// A seven-character number comes back whole; longer ones keep their last two characters and hide
// the two before them, so 沪A12345 becomes 沪A1**45.
TEST(OrderTextsTest, CarNumbersOfSevenOrMoreHideTwoCharacters)
{
    EXPECT_EQ(OrderTexts::maskedCarNo(QStringLiteral("沪A1234")), QStringLiteral("沪A1234"));
    EXPECT_EQ(OrderTexts::maskedCarNo(QStringLiteral("沪A12345")), QStringLiteral("沪A1**45"));
    EXPECT_EQ(OrderTexts::maskedCarNo(QStringLiteral("沪AD12345")), QStringLiteral("沪AD1**45"));
}

// 180000 seconds are fifty hours: one second before that the appraisal is open, at it closed. A
// time before departure counts as open, and an empty or unparseable stamp as closed.
TEST(OrderTextsTest, AppraisalIsOpenFor180000SecondsAfterTheDeparture)
{
    // The start is parsed from the same stamp the view receives, so each addSecs offset is
    // measured from the departure itself.
    const QDateTime start = QDateTime::fromString(QStringLiteral("20261201080000"), QStringLiteral("yyyyMMddHHmmss"));
    const QString stamp = QStringLiteral("20261201080000");
    EXPECT_TRUE(OrderDetailViewController::isAppraisalOpen(stamp, start.addSecs(179999)));
    EXPECT_FALSE(OrderDetailViewController::isAppraisalOpen(stamp, start.addSecs(180000)));
    EXPECT_TRUE(OrderDetailViewController::isAppraisalOpen(stamp, start.addSecs(-3600)));
    EXPECT_FALSE(OrderDetailViewController::isAppraisalOpen(QString(), start));
    EXPECT_FALSE(OrderDetailViewController::isAppraisalOpen(QStringLiteral("2026"), start));
}
