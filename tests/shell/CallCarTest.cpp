/*
 * Drives the call-car flows end to end through the HomeTest fixture: sign in, choose the drawer
 * row for CallCarViewController, then the call-now, booking or driver-choosing screen. Each of
 * those screens hands its order to a CallCarOrderCreator, which shows a confirm popup with a
 * countdown before posting the create request. The assertions read the fake server's recorded
 * calls, the toast texts and the navigation stack of centre(). Together these check what the user
 * sees and how many create requests went out. Animation::setTimeScale is raised to 1000 so the
 * countdown timer never ticks on its own while the test calls onTimer itself. It is lowered to 0
 * before the final tick or wait.
 */
#include "HomeTestSupport.h"

#include "support/KeyWalk.h"

#include "core/ui/TTDatepickerView.h"
#include "core/ui/TTRatingbar.h"
#include "core/ui/UIViewController_TTPopupView.h"
#include "mobility/callcar/CallCarConfirmView.h"
#include "mobility/callcar/RecommendCollectionViewCell.h"
#include "mobility/callcar/RecommendHeaderView.h"
#include "mobility/map/BaiduMapUtil.h"
#include "mobility/map/RouteAnnotation.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/View.h"

#include <QTimer>

using namespace ShellTest;

namespace {
// Method name of the order-creation request as the fake server records it; callsTo(server,
// kCreate) counts the create requests that actually went out, which tests pin to exactly one or to
// none.
const QString kCreate = QStringLiteral("mc.callcar.create");
}

// Fixture adding one navigation shortcut over HomeTest; each test still signs in first.
class CallCarTest : public HomeTest
{
protected:
    // Opens the call-now screen the way a user does: drawer row 1 to the call-car home, then its
    // call-now button. Returns nullptr if either screen never reaches the top, so callers must
    // assert on the result before using it.
    CallCarNowViewController *openCallNow()
    {
        chooseRow(1);
        auto *home = waitForTop<CallCarViewController>();
        if (!home)
            return nullptr;
        // Clicks the real button rather than calling its slot, so the button's own click wiring is
        // exercised too.
        QTest::mouseClick(home->callNowButton(), Qt::LeftButton);
        return waitForTop<CallCarNowViewController>();
    }
};

// The demo places 人民广场 and 陆家嘴 chosen on the map: the route goes under the river by a
// tunnel and is about as long as a taxi's.
TEST_F(CallCarTest, FromPeoplesSquareToLujiazuiTheRouteTakesATunnelOfAboutFiveKilometres)
{
    signInToHome("13800000001");
    CallCarNowViewController *screen = openCallNow();
    ASSERT_TRUE(screen);
    CommonSelectMapView *map = screen->selectMapView();
    // Each place is set by a blank-map tap that drops the point, followed by the from or to button
    // that takes it.
    map->mapView_onClickedMapBlank(map->bmkMapView(), QGeoCoordinate(31.232254, 121.475164));
    map->setFromPlaceButtonPressed();
    map->mapView_onClickedMapBlank(map->bmkMapView(), QGeoCoordinate(31.240451, 121.502427));
    map->setToPlaceButtonPressed();
    // The route arrives asynchronously and distance() stays empty until then, so this wait must
    // come before the numeric checks.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !map->distance().isEmpty(); }, kWaitMs));
    // distance() is a string of metres read with toInt(); the 4000 to 6000 window accepts the
    // route without fixing its exact length.
    EXPECT_GE(map->distance().toInt(), 4000);
    EXPECT_LE(map->distance().toInt(), 6000);
    QStringList steps;
    // Only RouteAnnotation markers of type Step carry step titles; the cast and type check drop
    // every other annotation.
    for (const auto &annotation : map->bmkMapView()->annotations())
        if (auto marker = std::dynamic_pointer_cast<RouteAnnotation>(annotation);
            marker && marker->type == RouteAnnotation::Step)
            steps << marker->title;
    // On failure the joined step titles are streamed, so the log shows the route text actually
    // produced.
    EXPECT_TRUE(steps.join('\n').contains(QStringLiteral("隧道"))) << steps.join('\n').toStdString();
    grab(screen->view(), QStringLiteral("callcar_now_lujiazui"));
}

TEST_F(CallCarTest, CallNowCountsDownThenCreatesOnceAndLandsOnTheNewOrdersDetail)
{
    signInToHome("13800000001");
    // Opens the drawer and taps row 1 by its geometry instead of using chooseRow, so the real
    // table's hit-testing is covered.
    home()->openLeftDrawer(false);
    TableView *rows = menu()->drawerTabelView();
    const QRect callCarRow = rows->rectForRowAtIndexPath(IndexPath{0, 1});
    // The row rect is in content coordinates; subtracting contentOffset turns it into viewport
    // coordinates, which are then mapped into the home view. Without the offset, a scrolled table
    // would take the tap on the wrong row.
    UiTest::tap(home()->view(),
                rows->viewport()->mapTo(home()->view(), callCarRow.center() - QPoint(0, rows->contentOffset())));
    auto *callHome = waitForTop<CallCarViewController>();
    ASSERT_TRUE(callHome);
    // The call-car home turns every drawer-opening gesture off, giving a mask of 0.
    EXPECT_EQ(home()->openDrawerGestureModeMask(), 0);
    QTest::mouseClick(callHome->callNowButton(), Qt::LeftButton);
    auto *screen = waitForTop<CallCarNowViewController>();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(choosePlaces(screen->selectMapView()));
    grab(screen->view(), QStringLiteral("callcar_now"));

    QTest::mouseClick(screen->callCarButton(), Qt::LeftButton);
    CallCarOrderCreator *creator = screen->creator();
    // Ticks stay far apart from here on, until the test drives them.
    Animation::setTimeScale(1000);
    // Restarts the countdown after the time scale changed, so the timer it creates uses the new
    // scale, as the one-scaled-second interval check below expects.
    screen->startTimerWithSecDefalut(CallCarOrderCreator::kCountdownSeconds);
    ASSERT_TRUE(creator->isBusy() && creator->confirmPopView()->isVisible());
    EXPECT_EQ(creator->confirmPopView()->fromFillLabel()->text(), screen->selectMapView()->fromPoinfoModel()->name());
    EXPECT_EQ(creator->confirmPopView()->confirmButton()->text(), QStringLiteral("确定订单 (8)"));
    EXPECT_EQ(creator->timer()->interval(), Animation::scaledMs(1.0));
    grab(screen->view(), QStringLiteral("callcar_confirm"));
    // Eight manual ticks take the label from 7 down to 0 while no create has been sent; starting
    // at 8, the count reaches 0 on the eighth tick.
    for (int left = 7; left >= 0; --left) {
        screen->onTimer();
        EXPECT_EQ(creator->confirmPopView()->confirmButton()->text(), QStringLiteral("确定订单 (%1)").arg(left));
    }
    EXPECT_TRUE(callsTo(server, kCreate).isEmpty());
    // A ninth tick, past 0, ends the countdown: the timer is dropped and the order goes out.
    Animation::setTimeScale(0.0);
    screen->onTimer();
    EXPECT_FALSE(creator->timer());

    OrderDetailViewController *detail = waitForLoadedDetail();
    ASSERT_TRUE(detail);
    // After creation the stack holds exactly two controllers, the order list at the bottom and the
    // new order's detail on top.
    ASSERT_EQ(centre()->viewControllers().size(), 2);
    EXPECT_TRUE(qobject_cast<OrderListViewController *>(centre()->viewControllers().first()));
    EXPECT_EQ(detail->title(), QStringLiteral("订单详情"));
    EXPECT_TRUE(toasts.texts.contains(QStringLiteral("叫车订单创建成功")));

    const auto creates = callsTo(server, kCreate);
    ASSERT_EQ(creates.size(), 1);
    const auto &order = creates.first();
    // orderType 1 marks call-now (booking sends 2). startTime is empty, and driverId must be
    // present but empty; the "absent" default catches a missing key.
    EXPECT_EQ(order.value("orderType"), QStringLiteral("1"));
    EXPECT_EQ(order.value("startTime"), QStringLiteral(""));
    EXPECT_EQ(order.value("driverId", QStringLiteral("absent")), QStringLiteral(""));
    EXPECT_EQ(order.value("carpoolId"), QStringLiteral(""));
    // Coordinates are sent with exactly six digits after the point, as in 31.240451.
    EXPECT_EQ(order.value("toLatitude").section(QLatin1Char('.'), 1).size(), 6);
    // The edited start text must reach the detail screen unchanged from what was posted.
    EXPECT_EQ(detail->newOrderModel().fromEdited, order.value("fromEdited"));
    EXPECT_EQ(detail->orderStatusLabel()->text(), OrderDetailViewController::kWaitingText);
    grab(detail->view(), QStringLiteral("order_detail_waiting"));
}

TEST_F(CallCarTest, ConfirmSendsAtOnceAndOnlyOnceWhileCancelSendsNothing)
{
    signInToHome("13800000001");
    CallCarNowViewController *screen = openCallNow();
    ASSERT_TRUE(screen && choosePlaces(screen->selectMapView()));
    // Slows the ticks so the countdown cannot fire between the test's own clicks.
    Animation::setTimeScale(1000);
    CallCarOrderCreator *creator = screen->creator();

    QTest::mouseClick(screen->callCarButton(), Qt::LeftButton);
    // Cancel clears the creator's busy state and drops its timer without sending anything.
    QTest::mouseClick(creator->confirmPopView()->cancelButton(), Qt::LeftButton);
    EXPECT_FALSE(creator->isBusy());
    EXPECT_FALSE(creator->timer());

    // The second press starts a fresh countdown from 8.
    QTest::mouseClick(screen->callCarButton(), Qt::LeftButton);
    EXPECT_EQ(creator->confirmPopView()->confirmButton()->text(), QStringLiteral("确定订单 (8)"));
    // Three ticks, then an early confirm: confirming sends at once instead of waiting for 0.
    screen->onTimer();
    screen->onTimer();
    screen->onTimer();
    QTest::mouseClick(creator->confirmPopView()->confirmButton(), Qt::LeftButton);
    // Presses while the order is on its way, and a late tick, send nothing more.
    screen->callCarButtonPressed();
    screen->confirmButtonPressed();
    screen->commitToCreate();
    Animation::setTimeScale(0.0);
    ASSERT_TRUE(waitForLoadedDetail());
    EXPECT_EQ(callsTo(server, kCreate).size(), 1);
}

TEST_F(CallCarTest, EscCancelsTheConfirmationAndSendsNothing)
{
    signInToHome("13800000001");
    CallCarNowViewController *screen = openCallNow();
    ASSERT_TRUE(screen && choosePlaces(screen->selectMapView()));
    QWidget *window = screen->view()->window();
    // Key events need an active window, so activation must succeed before Esc is sent.
    ASSERT_TRUE(KeyWalk::activate(window));
    QTest::mouseClick(screen->callCarButton(), Qt::LeftButton);
    ASSERT_TRUE(screen->creator()->isBusy());
    // Esc goes to the window rather than the popup, and it must close only the popup.
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_FALSE(screen->creator()->isBusy());
    EXPECT_FALSE(screen->creator()->timer());
    EXPECT_EQ(topScreen<CallCarNowViewController>(), screen) << "only the popup went";
    // A marker: the order goes out once confirmed, so nothing earlier was on its way.
    QTest::mouseClick(screen->callCarButton(), Qt::LeftButton);
    // Confirms directly, without waiting for the countdown.
    screen->confirmButtonPressed();
    ASSERT_TRUE(waitForLoadedDetail());
    EXPECT_EQ(callsTo(server, kCreate).size(), 1);
}

TEST_F(CallCarTest, BookingWalksByTabAndSpaceAndEscTakeItsRowsAndPopupsAsTapsDo)
{
    signInToHome("13800000001");
    chooseRow(1);
    auto *home = waitForTop<CallCarViewController>();
    ASSERT_TRUE(home);
    QTest::mouseClick(home->appointButton(), Qt::LeftButton);
    auto *booking = waitForTop<CallCarAppointViewController>();
    ASSERT_TRUE(booking && choosePlaces(booking->selectMapView()));
    QWidget *window = booking->view()->window();
    ASSERT_TRUE(KeyWalk::activate(window));
    // Checks that the Tab order follows the on-screen order across the whole booking window before
    // the rows are driven by keys.
    KeyWalk::expectTabWalksInVisualOrder(window);

    CommonSelectMapView *places = booking->selectMapView();
    // TabFocusReason gives focus as if it were reached by Tab; Space then activates the row the
    // way a tap does.
    places->appointCellView()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(places->appointCellView(), Qt::Key_Space);
    // The time row must show the date picker as the popup currently over the window.
    ASSERT_EQ(UIViewController_TTPopupView::shownPopupView(window), places->datepickerView());
    QTest::keyClick(window, Qt::Key_Escape);
    // Hiding may not be immediate, so it is awaited rather than checked at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !places->datepickerView()->isVisible(); }, kWaitMs));
    // An invalid appointDate means the cancelled picker took no time.
    EXPECT_FALSE(places->appointDate().isValid()) << "cancelled: no time taken";

    places->placeFromCellView()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(places->placeFromCellView(), Qt::Key_Space);
    ASSERT_TRUE(places->serachPopupView() && places->serachPopupView()->isVisible());
    QTest::keyClick(window, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !places->serachPopupView()->isVisible(); }, kWaitMs));
    EXPECT_EQ(topScreen<CallCarAppointViewController>(), booking);

    // With no popup left, the next Esc pops the booking screen and returns to the call-car home.
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_EQ(waitForTop<CallCarViewController>(), home) << "then back one screen";
}

TEST_F(CallCarTest, OrderButtonChecksPlacesThenTheDepartureTime)
{
    signInToHome("13800000001");
    CallCarNowViewController *now = openCallNow();
    ASSERT_TRUE(now);
    // With no places chosen, both the order button and sitHisCar show the same place-check toast,
    // hence a count of 2, and neither starts the creator.
    now->callCarButtonPressed();
    now->sitHisCar();
    EXPECT_EQ(toasts.texts.count(QStringLiteral("请检查起始点信息是否完整")), 2);
    EXPECT_FALSE(now->creator()->isBusy());
    EXPECT_EQ(topScreen<CallCarNowViewController>(), now);

    centre()->popViewController(false);
    auto *home = waitForTop<CallCarViewController>();
    ASSERT_TRUE(home);
    QTest::mouseClick(home->appointButton(), Qt::LeftButton);
    auto *booking = waitForTop<CallCarAppointViewController>();
    ASSERT_TRUE(booking && choosePlaces(booking->selectMapView()));
    // Booking checks the places first, then the time: with places set but no time, the time toast
    // appears and nothing starts.
    booking->callCarButtonPressed();
    EXPECT_TRUE(toasts.texts.contains(QStringLiteral("请选择时间")));
    EXPECT_FALSE(booking->creator()->isBusy());

    const QDateTime departure = QDateTime::currentDateTime().addDays(1);
    // Sets the departure a day ahead through the picker's delegate call, passing its display text
    // as MM-dd HH:mm.
    booking->selectMapView()->didSelectTime_formatDate(departure, departure.toString(QStringLiteral("MM-dd HH:mm")));
    grab(booking->view(), QStringLiteral("callcar_appoint"));
    booking->callCarButtonPressed();
    ASSERT_TRUE(booking->creator()->isBusy());
    booking->confirmButtonPressed();
    ASSERT_TRUE(waitForLoadedDetail());
    EXPECT_TRUE(toasts.texts.contains(QStringLiteral("预约叫车订单创建成功")));
    const auto creates = callsTo(server, kCreate);
    ASSERT_EQ(creates.size(), 1);
    EXPECT_EQ(creates.first().value("orderType"), QStringLiteral("2"));
    // startTime is sent as fourteen digits, year through seconds, keeping the seconds of the
    // chosen QDateTime.
    EXPECT_EQ(creates.first().value("startTime"), departure.toString(QStringLiteral("yyyyMMddHHmmss")));
}

TEST_F(CallCarTest, PickedDriverGoesWithTheOrderAndBatchesLeaveTheMarkedDriver)
{
    signInToHome("13800000001");
    CallCarNowViewController *now = openCallNow();
    ASSERT_TRUE(now && choosePlaces(now->selectMapView()));
    QTest::mouseClick(now->seatCustomButton(), Qt::LeftButton);
    auto *chooser = waitForTop<SelectDriverViewController>();
    ASSERT_TRUE(chooser);
    // Both lists load asynchronously, and the cell count check below needs both.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !chooser->serveredDrivers().isEmpty() && !chooser->recommendDrivers().isEmpty(); }, kWaitMs));
    EXPECT_EQ(chooser->title(), QStringLiteral("选择司机"));
    // Cells cover every served driver plus at most kMaxRecommended recommended ones.
    EXPECT_LE(chooser->cells().size(), chooser->serveredDrivers().size() + SelectDriverViewController::kMaxRecommended);
    grab(chooser->view(), QStringLiteral("select_driver"));
    // The seeded drivers' scores and the stars each lights.
    const QMap<QString, int> litForScore{{"60", 2}, {"70", 3}, {"75", 3}, {"80", 3},
                                         {"85", 3}, {"90", 4}, {"95", 4}, {"100", 4}};
    // A score missing from the map yields -1, which no star count equals, so any unseeded score
    // fails here.
    for (RecommendCollectionViewCell *cell : chooser->cells())
        EXPECT_EQ(cell->driverRatingBar()->litStars(), litForScore.value(cell->model().score, -1))
            << cell->model().name.toStdString();

    RecommendCollectionViewCell *first = chooser->cells().at(0);
    RecommendCollectionViewCell *second = chooser->cells().at(1);
    // Tapping a second cell moves the mark, so only one driver is marked at a time.
    QTest::mouseClick(first, Qt::LeftButton);
    QTest::mouseClick(second, Qt::LeftButton);
    EXPECT_FALSE(first->isMarked());
    EXPECT_TRUE(second->isMarked());
    const QString chosen = second->model().driverId;
    grab(chooser->view(), QStringLiteral("select_driver_marked"));

    // Keeps the first recommended id so the wait can tell when the change button's new batch has
    // arrived.
    const QString batchBefore = chooser->recommendDrivers().first().driverId;
    QTest::mouseClick(chooser->headerView()->changButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return chooser->recommendDrivers().first().driverId != batchBefore; }, kWaitMs));
    // After a new batch every cell is unmarked, yet the chosen driver stays selected and goes with
    // the order.
    for (RecommendCollectionViewCell *cell : chooser->cells())
        EXPECT_FALSE(cell->isMarked());
    EXPECT_EQ(chooser->selectedDriver()->driverId, chosen);

    chooser->callCarButtonPressed();
    // The popup is filled from the request handed over by the call-now screen, so its destination
    // matches that screen's toEdited.
    EXPECT_EQ(chooser->creator()->confirmPopView()->toFillLabel()->text(), now->request().toEdited);
    chooser->confirmButtonPressed();
    ASSERT_TRUE(waitForLoadedDetail());
    const auto creates = callsTo(server, kCreate);
    ASSERT_EQ(creates.size(), 1);
    EXPECT_EQ(creates.first().value("driverId"), chosen);
}

TEST_F(CallCarTest, FailedAndRefusedCreatesKeepThePlacesAndAllowAnotherTry)
{
    signInToHome("13800000001");
    CallCarNowViewController *screen = openCallNow();
    ASSERT_TRUE(screen && choosePlaces(screen->selectMapView()));
    const QString from = screen->selectMapView()->fromPoinfoModel()->name();

    // Makes the next create fail, first as an HTTP 500 and then as an HTML body; both surface as
    // the same toast.
    ASSERT_TRUE(server.failNext(kCreate, QStringLiteral("http500")));
    screen->callCarButtonPressed();
    screen->confirmButtonPressed();
    ASSERT_TRUE(QTest::qWaitFor([&] { return toasts.texts.contains(QStringLiteral("请求失败")); }, kWaitMs));
    // After a failure the creator is idle, the screen stays, and the chosen start is unchanged, so
    // a retry needs no new input.
    EXPECT_FALSE(screen->creator()->isBusy());
    EXPECT_EQ(topScreen<CallCarNowViewController>(), screen);
    EXPECT_EQ(screen->selectMapView()->fromPoinfoModel()->name(), from);

    ASSERT_TRUE(server.failNext(kCreate, QStringLiteral("html")));
    screen->callCarButtonPressed();
    screen->confirmButtonPressed();
    // Waits for a count of 2, because the first failure's toast is still in the list.
    ASSERT_TRUE(QTest::qWaitFor([&] { return toasts.texts.count(QStringLiteral("请求失败")) == 2; }, kWaitMs));

    // With no failure queued, the third try succeeds.
    screen->callCarButtonPressed();
    screen->confirmButtonPressed();
    ASSERT_TRUE(waitForLoadedDetail());
}

TEST_F(CallCarTest, RefusedOrderShowsCodeAndTextAndStaysPut)
{
    signInToHome("13800000001");
    chooseRow(1);
    ASSERT_TRUE(waitForTop<CallCarViewController>());
    // Builds a request by hand with orderType 3 and pushes the driver chooser directly, skipping
    // the map screens.
    CallCarCreateRequestModel form;
    form.orderType = QStringLiteral("3");
    form.from = form.fromEdited = QStringLiteral("人民广场");
    form.to = form.toEdited = QStringLiteral("陆家嘴");
    auto *chooser = new SelectDriverViewController;
    chooser->setRequest(form);
    centre()->pushViewController(chooser, false);
    ASSERT_TRUE(waitForTop<SelectDriverViewController>());
    chooser->callCarButtonPressed();
    chooser->confirmButtonPressed();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !chooser->creator()->isBusy(); }, kWaitMs));
    // A refusal shows the server's code, then " : ", then its text.
    EXPECT_TRUE(toasts.texts.contains(QStringLiteral("9004 : 订单类型不正确")));
    EXPECT_EQ(topScreen<SelectDriverViewController>(), chooser);
}

TEST_F(CallCarTest, LeavingTheScreenStopsTheCountdownAndTakesThePopupAway)
{
    signInToHome("13800000001");
    CallCarNowViewController *screen = openCallNow();
    ASSERT_TRUE(screen && choosePlaces(screen->selectMapView()));
    Animation::setTimeScale(1000);
    screen->callCarButtonPressed();
    // QPointer becomes null once the timer object is destroyed, so the test can wait for the pop
    // to remove it without holding a dangling pointer.
    QPointer<QTimer> timer(screen->creator()->timer());
    ASSERT_TRUE(timer);
    Animation::setTimeScale(0.0);
    centre()->popViewController(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !timer; }, kWaitMs));
    ASSERT_TRUE(waitForTop<CallCarViewController>());
    // The popup overlay is found by tag on the home view; it counts as taken away whether it is
    // gone or hidden.
    QWidget *overlay = View::viewWithTag(home()->view(), UIViewController_TTPopupView::kOverlayViewTag);
    EXPECT_TRUE(!overlay || overlay->isHidden());
    EXPECT_TRUE(callsTo(server, kCreate).isEmpty());
}

TEST_F(CallCarTest, DriverListFailureShowsItsTextAndKeepsTheOtherList)
{
    signInToHome("13800000001");
    CallCarNowViewController *now = openCallNow();
    ASSERT_TRUE(now && choosePlaces(now->selectMapView()));
    // Fails only the my-drivers request; the recommended list is still fetched.
    ASSERT_TRUE(server.failNext(QStringLiteral("mc.callcar.myDrivers"), QStringLiteral("http500")));
    now->sitHisCar();
    auto *chooser = waitForTop<SelectDriverViewController>();
    ASSERT_TRUE(chooser);
    ASSERT_TRUE(QTest::qWaitFor([&] { return toasts.texts.contains(QStringLiteral("请求失败")); }, kWaitMs));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !chooser->recommendDrivers().isEmpty() || !chooser->serveredDrivers().isEmpty(); }, kWaitMs));
    // With that list failed, the cells are the served drivers plus at most six recommended ones;
    // min covers a batch larger than six.
    EXPECT_EQ(chooser->cells().size(),
              chooser->serveredDrivers().size() + std::min<qsizetype>(chooser->recommendDrivers().size(), 6));
}

TEST_F(CallCarTest, ABatchAskedForDuringTheCreateLeavesTheCreateReplyAlone)
{
    signInToHome("13800000001");
    CallCarNowViewController *now = openCallNow();
    ASSERT_TRUE(now && choosePlaces(now->selectMapView()));
    now->sitHisCar();
    auto *chooser = waitForTop<SelectDriverViewController>();
    ASSERT_TRUE(chooser);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !chooser->recommendDrivers().isEmpty(); }, kWaitMs));

    // Delays the next create reply, so the batch change and the second order press happen while it
    // is still pending.
    ASSERT_TRUE(server.failNext(kCreate, QStringLiteral("delay"), 600));
    chooser->callCarButtonPressed();
    chooser->confirmButtonPressed();
    // Neither the batch change nor the extra press may send a second create or disturb the
    // handling of the pending reply.
    chooser->changRecommendDriver();
    chooser->callCarButtonPressed();
    ASSERT_TRUE(waitForLoadedDetail());
    EXPECT_TRUE(toasts.texts.contains(QStringLiteral("叫车订单创建成功")));
    EXPECT_EQ(callsTo(server, kCreate).size(), 1);
}

TEST_F(CallCarTest, HomeMapFollowsEachCachedFix)
{
    signInToHome("13800000001");
    chooseRow(1);
    auto *callHome = waitForTop<CallCarViewController>();
    ASSERT_TRUE(callHome);
    EXPECT_EQ(callHome->mapView()->zoomLevel(), CallCarViewController::kZoomLevel);
    EXPECT_EQ(callHome->mapView()->userTrackingMode(), UserTrackingMode::Follow);

    // A default QGeoPositionInfo is invalid, and an update carrying it must leave the map centre
    // where it was.
    UserInfoCache::shareApi()->setCurrentLocation(QGeoPositionInfo());
    const QGeoCoordinate before = callHome->mapView()->centerCoordinate();
    emit BaiduMapUtil::shareInstance()->locationUpdated();
    EXPECT_EQ(callHome->mapView()->centerCoordinate(), before);

    // A valid cached fix must recentre the map to within 1e-4 degrees on each axis.
    const QGeoCoordinate fix(31.2397, 121.4998);
    UserInfoCache::shareApi()->setCurrentLocation(QGeoPositionInfo(fix, QDateTime::currentDateTime()));
    emit BaiduMapUtil::shareInstance()->locationUpdated();
    EXPECT_NEAR(callHome->mapView()->centerCoordinate().latitude(), fix.latitude(), 1e-4);
    EXPECT_NEAR(callHome->mapView()->centerCoordinate().longitude(), fix.longitude(), 1e-4);
}
