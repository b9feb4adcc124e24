/*
 * Drives the order list and the order detail in the running app against the test server: the
 * list's status texts and badges, paging ten orders at a time and what a failed or late page does,
 * the fixed list of a carpool, the jump from a new order to its detail, cancelling, rating by
 * mouse and by keyboard, and calling and complaining. Every test signs in as user 13800000001
 * first. The server's calls are read back through callsTo, and failNext makes the next call to a
 * method fail or arrive late. Lit stars go out on a scale: two as 60, three as 80, five as 120.
 */
#include "HomeTestSupport.h"
#include "support/KeyWalk.h"

#include "support/NamedCases.h"

#include "core/ui/SystemUrls.h"
#include "core/ui/TTRatingbar.h"
#include "mobility/orders/ComplaintScreen.h"
#include "mobility/orders/OrderListCell.h"
#include "mobility/orders/OrderTexts.h"
#include "platform/ui/LoadMoreControl.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/UrlOpener.h"

#include <QAccessible>
#include <QAccessibleValueInterface>

using namespace ShellTest;

namespace {
// The server methods for the list of orders, for changing an order's status and for sending an
// appraisal.
const QString kMyOrders = QStringLiteral("mc.callcar.myOrders");
const QString kUpdateStatus = QStringLiteral("mc.callcar.updateStatus");
const QString kAppraise = QStringLiteral("mc.callcar.appraise");
// The device the app runs as; its first eight characters go out as the deviceId of orders made
// through the API.
const QString kDevice = QStringLiteral("DEVTEST1-4C2A-4F7B-9E51-0A1B2C3D4E5F");
} // namespace

// Adds helpers for making more orders, opening the list from the drawer and telling that the
// list's two controls have stopped.
class OrdersTest : public HomeTest
{
protected:
    // More orders for user 1, made through the API from the device the app will use.
    void addOrders(int count)
    {
        // Stored under CDVUUID before signing in, so the sign-in and the created orders use the
        // same device as the app.
        QSettings().setValue(QStringLiteral("CDVUUID"), kDevice);
        // An empty sign means the sign-in failed, and nothing after it could make orders.
        const QString sign = server.signIn(QStringLiteral("13800000001"), QStringLiteral("123456"), kDevice.left(8));
        ASSERT_FALSE(sign.isEmpty());
        // The server starts with eight orders for this user (the list test expects ids 1 to 8), so
        // addOrders(4) gives twelve: a full page of ten and two more.
        for (int i = 0; i < count; ++i) {
            const QJsonObject reply = server.post(QStringLiteral("mc.callcar.create"), {{"sign", sign},
                                                                                        {"deviceId", kDevice.left(8)},
                                                                                        {"distance", "1200"},
                                                                                        {"orderType", "1"},
                                                                                        {"startTime", ""},
                                                                                        {"persions", ""},
                                                                                        {"prices", ""},
                                                                                        {"from", "人民广场"},
                                                                                        {"fromEdited", "人民广场"},
                                                                                        {"fromLongitude", "121.473700"},
                                                                                        {"fromLatitude", "31.230400"},
                                                                                        {"to", "陆家嘴"},
                                                                                        {"toEdited", "陆家嘴"},
                                                                                        {"toLongitude", "121.500000"},
                                                                                        {"toLatitude", "31.240000"},
                                                                                        {"carpoolId", ""}});
            // Only code "0000" means the order was made; any other stops the test at once.
            ASSERT_EQ(reply[QStringLiteral("code")].toString(), QStringLiteral("0000"));
        }
    }
    // Row 2 of the drawer opens the orders screen. The wait for rows is not asserted, so a list is
    // returned even if it stays empty, and null only when no list came to the top.
    OrderListViewController *openList()
    {
        chooseRow(2);
        auto *list = waitForTop<OrderListViewController>();
        if (list)
            (void)QTest::qWaitFor([&] { return !list->orderListArray().isEmpty(); }, kWaitMs);
        return list;
    }
    // True when neither pull-to-refresh nor load-more is still running; after a failure this
    // proves neither control was left spinning.
    static bool idle(OrderListViewController *list)
    {
        return list->refreshTableView()->pullToRefreshControl()->state() == RefreshControl::State::Idle
               && list->refreshTableView()->loadMoreControl()->state() == LoadMoreControl::State::Idle;
    }
};

TEST_F(OrdersTest, ListShowsEveryStatusTextAndBadge)
{
    signInToHome("13800000001");
    OrderListViewController *list = openList();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->title(), QStringLiteral("我的订单"));
    EXPECT_TRUE(list->navigationItem()->leftBarButtonItem());
    // Eight orders fit one page of ten, so there is nothing more to load and load-more stays off.
    EXPECT_FALSE(list->refreshTableView()->loadMoreControl()->isActive());
    // The rows have slid in once none of them is still faded.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // A cell still fading in carries a graphics effect, so the screenshot waits until no
            // visible cell has one.
            const auto cells = list->refreshTableView()->visibleCells();
            return !cells.isEmpty()
                   && std::none_of(cells.begin(), cells.end(), [](QWidget *c) { return c->graphicsEffect(); });
        },
        kWaitMs));
    grab(list->view(), QStringLiteral("order_list"));

    // The status text each of the eight seeded orders must read, keyed by order id.
    const QMap<QString, QString> expected{{"1", "未接单"}, {"2", "已评价"}, {"3", "未接单"}, {"4", "交易关闭"},
                                          {"5", "未评价"}, {"6", "未评价"}, {"7", "未评价"}, {"8", "未接单"}};
    // One cell is reused for every order, so each setOrderModel must also turn badges back off
    // that the previous order turned on.
    OrderListCell cell;
    QStringList seen;
    for (const OrderModel &order : list->orderListArray()) {
        cell.setOrderModel(order);
        EXPECT_EQ(cell.orderStatusLabel()->text(), expected.value(order.orderId)) << order.orderId.toStdString();
        // The expired badge shows only for status "4" and the appointment badge only for order
        // type "2".
        EXPECT_EQ(!cell.expireImageView()->isHidden(), order.status == QStringLiteral("4"));
        EXPECT_EQ(!cell.appointImageView()->isHidden(), order.orderType == QStringLiteral("2"));
        EXPECT_EQ(cell.orderIdLabel()->text(), QStringLiteral("订单号: ") + order.orderId);
        seen.append(order.orderId);
    }
    // As many orders as expected ids: every seeded order is listed and no other.
    EXPECT_EQ(seen.size(), expected.size());
}

TEST_F(OrdersTest, TenAPageLoadMoreFailureRestoresThePageAndAStalePageNeverLands)
{
    addOrders(4);
    signInToHome("13800000001");
    OrderListViewController *list = openList();
    ASSERT_TRUE(list);
    // Twelve orders, but the first page holds ten, and load-more is on because more may follow.
    ASSERT_EQ(list->orderListArray().size(), 10);
    EXPECT_TRUE(list->refreshTableView()->loadMoreControl()->isActive());

    // The next list call answers HTTP 500: the toast shows, pageNum stays 0 so the same page is
    // asked for again, and the ten rows stay.
    ASSERT_TRUE(server.failNext(kMyOrders, QStringLiteral("http500")));
    list->didInfiniteScrolling();
    ASSERT_TRUE(QTest::qWaitFor([&] { return toasts.texts.contains(QStringLiteral("服务器连接失败")); }, kWaitMs));
    EXPECT_EQ(list->pageNum(), 0u);
    EXPECT_TRUE(idle(list));
    EXPECT_EQ(list->orderListArray().size(), 10);

    // A page asked for before a refresh arrives after it, and is dropped.
    RepliesTo lateAndRefreshed(kMyOrders);
    ASSERT_TRUE(server.failNext(kMyOrders, QStringLiteral("delay"), 800));
    list->didInfiniteScrolling();
    list->refreshTableView()->pullToRefreshControl()->triggerRefresh();
    ASSERT_TRUE(lateAndRefreshed.waitFor(2));
    EXPECT_TRUE(idle(list));
    EXPECT_EQ(list->orderListArray().size(), 10);
    EXPECT_EQ(list->pageNum(), 0u);

    // With nothing in the way the second page loads: twelve rows, asked for at offset 10 with max
    // 10.
    list->didInfiniteScrolling();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->orderListArray().size() == 12; }, kWaitMs));
    EXPECT_TRUE(idle(list));
    const auto pages = callsTo(server, kMyOrders);
    EXPECT_EQ(pages.last().value("offset"), QStringLiteral("10"));
    EXPECT_EQ(pages.last().value("max"), QStringLiteral("10"));
}

// When the very first page fails the list stays empty and both controls stop; a pull afterwards
// asks again and gets the eight seeded orders.
TEST_F(OrdersTest, FirstPageFailureShowsItsTextAndAPullLoadsAgain)
{
    signInToHome("13800000001");
    ASSERT_TRUE(server.failNext(kMyOrders, QStringLiteral("http500")));
    chooseRow(2);
    auto *list = waitForTop<OrderListViewController>();
    ASSERT_TRUE(list);
    ASSERT_TRUE(QTest::qWaitFor([&] { return toasts.texts.contains(QStringLiteral("服务器连接失败")); }, kWaitMs));
    EXPECT_TRUE(list->orderListArray().isEmpty());
    EXPECT_TRUE(idle(list));
    list->refreshTableView()->pullToRefreshControl()->triggerRefresh();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->orderListArray().size() == 8; }, kWaitMs));
}

// The two ways into the fixed list of a carpool's orders: the orders handed over, or the mode
// switched on by its accessor.
struct FixedListCase
{
    // Used as the case's name in the test's output.
    std::string name;
    // Puts the fresh list into carpool mode before it is pushed.
    std::function<void(OrderListViewController *, const OrderModel &)> fix;
    // How many rows the list must still hold after a pull and a scroll: the one order handed over,
    // or none.
    qsizetype rows;
};

void PrintTo(const FixedListCase &c, std::ostream *out)
{
    *out << c.name;
}

// The orders fixture with one FixedListCase per run.
class FixedOrderList : public OrdersTest, public ::testing::WithParamInterface<FixedListCase>
{};

// In carpool mode the list has no back button and no pull control, and its refresh and load-more
// handlers leave the rows as they are without calling myOrders.
TEST_P(FixedOrderList, ShowsJustTheHandedOrdersWithoutPaging)
{
    signInToHome("13800000001");
    OrderModel order;
    order.orderId = QStringLiteral("1");
    order.status = QStringLiteral("0");
    auto *list = new OrderListViewController;
    GetParam().fix(list, order);
    centre()->pushViewController(list, false);
    ASSERT_TRUE(waitForTop<OrderListViewController>());
    EXPECT_TRUE(list->isFromCarPool());
    EXPECT_FALSE(list->navigationItem()->leftBarButtonItem());
    EXPECT_TRUE(list->refreshTableView()->pullToRefreshControl()->isHidden());
    // Called directly, since a hidden pull control cannot be used by hand.
    list->didPullToRefreshing();
    list->didInfiniteScrolling();
    EXPECT_EQ(list->orderListArray().size(), GetParam().rows);
    EXPECT_TRUE(callsTo(server, kMyOrders).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    OrdersTest, FixedOrderList,
    ::testing::Values(
        FixedListCase{"HandedTheCarpoolsOrders",
                      [](OrderListViewController *list, const OrderModel &order) { list->setOrderList({order}); }, 1},
        FixedListCase{"SwitchedByItsAccessor",
                      [](OrderListViewController *list, const OrderModel &) { list->setIsFromCarPool(true); }, 0}),
    NamedCases::ByName());

// setCallorder keeps order 8 on the menu and refreseIndexAction(2) opens the orders row, whose
// list goes straight on to that order's detail; the menu's selected row stays at 0.
TEST_F(OrdersTest, NewOrderOpensItsDetailOnceAndTheMenuKeepsItsRow)
{
    signInToHome("13800000001");
    OrderModel order;
    order.orderId = QStringLiteral("8");
    menu()->setCallorder(order);
    menu()->refreseIndexAction(2);
    // The menu's straight-jump flag is already down once the row has been opened.
    EXPECT_FALSE(menu()->isJumpStraight());
    OrderDetailViewController *detail = waitForLoadedDetail();
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->newOrderModel().orderId, QStringLiteral("8"));
    EXPECT_EQ(menu()->drawerTabelView()->indexPathForSelectedRow()->row, 0);

    // Popping the detail shows the list under it. Its jump is spent, and once queued work is done
    // the stack holds just this one screen.
    centre()->popViewController(false);
    auto *list = waitForTop<OrderListViewController>();
    ASSERT_TRUE(list);
    EXPECT_FALSE(list->isJump());
    ASSERT_TRUE(UiTest::queuedWorkDone());
    EXPECT_EQ(centre()->viewControllers().size(), 1);

    // Chosen by hand, the orders row does not jump to the kept order.
    chooseRow(2);
    // The new list still holds order 8 as its callOrder, yet it does not jump to it.
    auto *again = waitForTop<OrderListViewController>();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->callOrder().orderId, QStringLiteral("8"));
    EXPECT_FALSE(again->isJump());
}

TEST_F(OrdersTest, CancellingAWaitingOrderAsksFirstThenClosesIt)
{
    signInToHome("13800000001");
    // Order 8 is waiting for a driver: its right bar button cancels, and there is no driver
    // section.
    OrderDetailViewController *detail = openOrder(QStringLiteral("8"));
    ASSERT_TRUE(detail);
    ASSERT_TRUE(detail->navigationItem()->rightBarButtonItem());
    EXPECT_FALSE(detail->detailSecondView());

    detail->navigationItem()->rightBarButtonItem()->trigger();
    AlertView *alert = alertWithMessage(QStringLiteral("是否取消该订单"));
    ASSERT_TRUE(alert);
    // Button 0, 否, declines: the alert closes and no status change is sent.
    EXPECT_EQ(alert->buttonTitleAtIndex(0), QStringLiteral("否"));
    grab(detail->view(), QStringLiteral("order_detail_cancel_alert"));
    QTest::mouseClick(alert->buttonAtIndex(0), Qt::LeftButton);
    EXPECT_TRUE(callsTo(server, kUpdateStatus).isEmpty());

    // Asked again through the handler itself; button 1 confirms.
    detail->cancelButtonPressed();
    alert = alertWithMessage(QStringLiteral("是否取消该订单"));
    ASSERT_TRUE(alert);
    QTest::mouseClick(alert->buttonAtIndex(1), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return detail->orderStatusLabel()->text() == OrderDetailViewController::kClosedText; }, kWaitMs));
    // The label turns to the closed text, the cancel button goes, and a single call asks for
    // status -1 as user type 2.
    EXPECT_TRUE(toasts.texts.contains(QStringLiteral("订单状态修改成功")));
    EXPECT_FALSE(detail->navigationItem()->rightBarButtonItem());
    const auto calls = callsTo(server, kUpdateStatus);
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls.first().value("userType"), QStringLiteral("2"));
    EXPECT_EQ(calls.first().value("orderStatus"), QStringLiteral("-1"));
    grab(detail->view(), QStringLiteral("order_detail_closed"));
}

TEST_F(OrdersTest, CancelRefusedForAnOrderThatIsNoLongerWaiting)
{
    signInToHome("13800000001");
    // Order 4 is already closed, so its page offers no cancel button.
    OrderDetailViewController *detail = openOrder(QStringLiteral("4"));
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->orderStatusLabel()->text(), OrderDetailViewController::kClosedText);
    EXPECT_FALSE(detail->navigationItem()->rightBarButtonItem());
    // A cancel confirmed on a page that was out of date.
    detail->alertView_clickedButtonAtIndex(nullptr, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !toasts.texts.filter(QStringLiteral("0302 : ")).isEmpty(); }, kWaitMs));
    EXPECT_EQ(detail->orderStatusLabel()->text(), OrderDetailViewController::kClosedText);
}

TEST_F(OrdersTest, DriverTakesTheRideEndsAndTheUserRatesItFiveStars)
{
    // 李师傅, whose score of 70 shows three stars.
    ASSERT_TRUE(server.orderAction(QStringLiteral("8"), QStringLiteral("take"), QStringLiteral("4")));
    // Driver 4 takes order 8, starts and finishes the ride on the server before the user signs in,
    // so the detail opens with its driver section.
    ASSERT_TRUE(server.orderAction(QStringLiteral("8"), QStringLiteral("start")));
    ASSERT_TRUE(server.orderAction(QStringLiteral("8"), QStringLiteral("finish")));
    signInToHome("13800000001");
    OrderDetailViewController *detail = openOrder(QStringLiteral("8"));
    ASSERT_TRUE(detail);
    ASSERT_TRUE(detail->detailSecondView());
    const McDriverModel &driver = detail->newOrderModel().mcDriver;
    // The name line is the driver's name, a space and the masked car number; the ** proves the
    // mask was applied.
    EXPECT_EQ(detail->driverNameLabel()->text(),
              driver.name + QStringLiteral(" ") + OrderTexts::maskedCarNo(driver.carInfo.carNo));
    EXPECT_TRUE(detail->driverNameLabel()->text().contains(QStringLiteral("**")));
    EXPECT_EQ(detail->driverOrderNumLabel()->text(), QStringLiteral("完成订单：%1单").arg(driver.finishOrders));
    EXPECT_EQ(driver.score, QStringLiteral("70"));
    // Score 70 lights three stars on the driver's bar, and the user's own bar is still open for
    // rating.
    EXPECT_EQ(detail->driverRatingBar()->rating(), 4u);
    EXPECT_EQ(detail->driverRatingBar()->litStars(), 3);
    EXPECT_TRUE(detail->myScoreRatingBar()->isEnabled());
    EXPECT_FALSE(detail->navigationItem()->rightBarButtonItem());
    grab(detail->view(), QStringLiteral("order_detail_driver"));

    // No star lit: nothing to send, so the button waits for a star.
    EXPECT_EQ(detail->myScoreRatingBar()->litStars(), 0);
    EXPECT_FALSE(detail->evaluateButton()->isEnabled());
    // Pressed with no star lit: only one appraisal is ever sent, by the click further down.
    detail->appraiseButtonPressed();

    TTRatingbar *stars = detail->myScoreRatingBar();
    // Two pixels inside the right edge falls on the fifth star.
    QTest::mouseClick(stars, Qt::LeftButton, {}, QPoint(stars->width() - 2, stars->height() / 2));
    EXPECT_EQ(stars->litStars(), 5);
    ASSERT_TRUE(detail->evaluateButton()->isEnabled());
    QTest::mouseClick(detail->evaluateButton(), Qt::LeftButton);
    // The button switching off marks the reply's arrival: the toast says 评价成功, no 9004 error
    // shows, 120 goes out and is kept as driverScores, and the stars lock with five lit.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !detail->evaluateButton()->isEnabled(); }, kWaitMs));
    EXPECT_TRUE(toasts.texts.contains(QStringLiteral("评价成功")));
    EXPECT_TRUE(toasts.texts.filter(QStringLiteral("9004")).isEmpty());
    const auto calls = callsTo(server, kAppraise);
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls.last().value("score"), QStringLiteral("120"));
    EXPECT_EQ(detail->newOrderModel().driverScores, QStringLiteral("120"));
    EXPECT_FALSE(stars->isEnabled());
    EXPECT_EQ(stars->litStars(), 5);
    grab(detail->view(), QStringLiteral("order_detail_rated"));

    QList<QUrl> opened;
    // Every opened URL is caught here; the handler is cleared right after the one click.
    UrlOpener::setHandler([&](const QUrl &url) {
        opened.append(url);
        return true;
    });
    QTest::mouseClick(detail->phoneButton(), Qt::LeftButton);
    UrlOpener::setHandler({});
    ASSERT_EQ(opened.size(), 1);
    // The number is dialled through SystemUrls::telUrl, under the tel scheme.
    EXPECT_EQ(opened.first(), SystemUrls::telUrl(driver.phoneNo));
    EXPECT_EQ(opened.first().scheme(), QStringLiteral("tel"));

    ComplaintScreen::setFactory([](const OrderModel &order) {
        auto *screen = new CommonViewController;
        screen->setTitle(QStringLiteral("complaint ") + order.orderId);
        return screen;
    });
    QTest::mouseClick(detail->complainButton(), Qt::LeftButton);
    ComplaintScreen::setFactory({});
    auto *complaint = waitForTop<CommonViewController>();
    ASSERT_TRUE(complaint);
    EXPECT_EQ(complaint->title(), QStringLiteral("complaint 8"));
}

TEST_F(OrdersTest, ThreeLitStarsGoOutAsEightyAndComeBackLit)
{
    signInToHome("13800000001");
    // Driven by 赵师傅, whose score of 90 shows four stars.
    OrderDetailViewController *detail = openOrder(QStringLiteral("5"));
    ASSERT_TRUE(detail && detail->detailSecondView());
    EXPECT_EQ(detail->newOrderModel().mcDriver.score, QStringLiteral("90"));
    EXPECT_EQ(detail->driverRatingBar()->litStars(), 4);

    TTRatingbar *stars = detail->myScoreRatingBar();
    // Halfway across a bar of five stars falls on the third.
    QTest::mouseClick(stars, Qt::LeftButton, {}, QPoint(stars->width() * 5 / 10, stars->height() / 2));
    ASSERT_EQ(stars->litStars(), 3);
    QTest::mouseClick(detail->evaluateButton(), Qt::LeftButton);
    // driverScores leaves "0", the value of an unrated order, once the appraisal's reply has been
    // applied.
    ASSERT_TRUE(QTest::qWaitFor([&] { return detail->newOrderModel().driverScores != QStringLiteral("0"); }, kWaitMs));
    const auto calls = callsTo(server, kAppraise);
    ASSERT_EQ(calls.size(), 1);
    // Three lit stars go out as 80 and come back as the stored score, still lit three and locked.
    EXPECT_EQ(calls.first().value("score"), QStringLiteral("80"));
    EXPECT_EQ(detail->newOrderModel().driverScores, QStringLiteral("80"));
    EXPECT_EQ(stars->litStars(), 3);
    EXPECT_FALSE(stars->isEnabled());
}

// The order is rated without a mouse: Tab reaches the user's own stars but passes the driver's,
// which only show a score; Left and Right light one star fewer or more and a digit that many; a
// screen reader hears "我的评价" and how many stars are lit; and what goes out keeps the scale:
// two lit stars are sent as 60.
TEST_F(OrdersTest, TheAppraisalIsGivenWithTheKeyboard)
{
    signInToHome("13800000001");
    OrderDetailViewController *detail = openOrder(QStringLiteral("5"));
    ASSERT_TRUE(detail && detail->detailSecondView());
    QWidget *window = detail->view()->window();
    // The window has to be active for the key presses to reach it.
    ASSERT_TRUE(KeyWalk::activate(window));
    TTRatingbar *stars = detail->myScoreRatingBar();
    // The focus chain from the phone button onward; the names are printed if the user's stars are
    // missing from it.
    const QList<QWidget *> walked = KeyWalk::tabWalk(detail->phoneButton());
    EXPECT_TRUE(walked.contains(stars)) << KeyWalk::names(walked).join(", ").toStdString();
    EXPECT_FALSE(walked.contains(detail->driverRatingBar()));

    QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(stars);
    ASSERT_TRUE(spoken && spoken->valueInterface());
    EXPECT_EQ(spoken->text(QAccessible::Name), QStringLiteral("我的评价"));
    // Shown to a screen reader as a slider, with a value interface that reports the lit count.
    EXPECT_EQ(spoken->role(), QAccessible::Slider);
    stars->setFocus(Qt::TabFocusReason);
    // Right lights one more up to five, Left one fewer down to none, and a digit lights that many:
    // 1, 2, then 5, still 5, 4, 1, 0, still 0, then 2.
    const struct
    {
        Qt::Key key;
        int lit;
    } presses[] = {{Qt::Key_Right, 1}, {Qt::Key_Right, 2}, {Qt::Key_5, 5},    {Qt::Key_Right, 5}, {Qt::Key_Left, 4},
                   {Qt::Key_1, 1},     {Qt::Key_Left, 0},  {Qt::Key_Left, 0}, {Qt::Key_2, 2}};
    for (const auto &press : presses) {
        // Each key goes to whatever holds focus, so the stars must keep it through every press.
        QTest::keyClick(QApplication::focusWidget(), press.key);
        EXPECT_EQ(stars->litStars(), press.lit) << QKeySequence(press.key).toString().toStdString();
        EXPECT_EQ(spoken->valueInterface()->currentValue().toInt(), press.lit);
    }
    ASSERT_TRUE(detail->evaluateButton()->isEnabled());
    detail->evaluateButton()->setFocus(Qt::TabFocusReason);
    // Space on the focused button submits; two stars go out as 60.
    QTest::keyClick(detail->evaluateButton(), Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([&] { return detail->newOrderModel().driverScores != QStringLiteral("0"); }, kWaitMs));
    const auto calls = callsTo(server, kAppraise);
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls.first().value("score"), QStringLiteral("60"));
    EXPECT_EQ(stars->litStars(), 2);
    // Once rated, the stars drop out of the focus chain.
    EXPECT_FALSE(KeyWalk::reachable(window).contains(stars)) << "a rated order's stars only show the score";
}

TEST_F(OrdersTest, LoadFailuresAndUnknownOrdersShowTheirTexts)
{
    signInToHome("13800000001");
    OrderDetailViewController *detail = openOrder(QStringLiteral("8"));
    ASSERT_TRUE(detail);
    // The cancel's status call fails with HTTP 500: the toast shows and the label stays at the
    // waiting text.
    ASSERT_TRUE(server.failNext(kUpdateStatus, QStringLiteral("http500")));
    detail->alertView_clickedButtonAtIndex(nullptr, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return toasts.texts.contains(QStringLiteral("服务器连接失败")); }, kWaitMs));
    EXPECT_EQ(detail->orderStatusLabel()->text(), OrderDetailViewController::kWaitingText);

    // Order 9 is not among this user's orders: the server's answer is shown as 没有找到您的订单号, the
    // number label still reads 9, and there is no status and no driver section.
    OrderModel foreign;
    foreign.orderId = QStringLiteral("9");
    auto *other = new OrderDetailViewController;
    other->setOrderModel(foreign);
    centre()->pushViewController(other, false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return toasts.texts.contains(QStringLiteral("没有找到您的订单号")); }, kWaitMs));
    EXPECT_EQ(other->orderNumLabel()->text(), QStringLiteral("9"));
    EXPECT_TRUE(other->orderStatusLabel()->text().isEmpty());
    EXPECT_FALSE(other->detailSecondView());

    // Without a loaded driver there is no number to call.
    int opened = 0;
    // The comma operator counts the call and then returns true.
    UrlOpener::setHandler([&](const QUrl &) { return ++opened, true; });
    other->phoneButtonPress();
    UrlOpener::setHandler({});
    EXPECT_EQ(opened, 0);
}
