// The order detail, for server numbers the back-end never writes.

#include "AccountScreens.h"

#include "core/ui/TTRatingbar.h"
#include "mobility/orders/OrderDetailViewController.h"

namespace {

using namespace ShellTest;

class OrderDetailNumbersTest : public AccountScreens
{};

// The order detail reads the numbers of its order the way every screen does, and dials the
// driver's number as the user detail dials a colleague's.
TEST_F(OrderDetailNumbersTest, OrderDetailReadsItsNumbersAsLeadingWholeNumbersAndDialsOnlyDigits)
{
    QList<QUrl> opened;
    UrlOpener::setHandler([&](const QUrl &url) {
        opened.append(url);
        return true;
    });
    answers.insert("mc.callcar.myOrders", R"({"code":"0000","desc":"","commParam":{},"retData":{"orders":[
        {"orderId":"8","status":"3.0","driverScores":"100分","mcDriver":{"driverId":"4","name":"李师傅",
         "score":"85.5","phoneNo":"+86 139-0000-0004","carInfo":{"carNo":"沪D45678"}}}]}})");
    OrderModel order;
    order.orderId = QStringLiteral("8");
    auto *detail = new OrderDetailViewController;
    detail->setOrderModel(order);
    push(detail);
    ASSERT_TRUE(QTest::qWaitFor([&] { return detail->newOrderModel().orderId == order.orderId; }, kWaitMs));
    ASSERT_TRUE(detail->detailSecondView());
    EXPECT_EQ(detail->driverRatingBar()->rating(), 4u);
    // Rated already: five stars of 100, and no second appraisal.
    EXPECT_EQ(detail->myScoreRatingBar()->rating(), 5u);
    EXPECT_FALSE(detail->evaluateButton()->isEnabled());
    QTest::mouseClick(detail->phoneButton(), Qt::LeftButton);
    EXPECT_EQ(opened, QList<QUrl>{QUrl("tel:+8613900000004")});
}

} // namespace
