// The carpool detail and the boarding screen against the devserver: joining at a boarding
// point, leaving, removing a member, calling a car for the carpool, deleting it, and the
// refusals and failures on the way.

#include "CarpoolScreens.h"

#include "mobility/carpool/CarpoolAboardViewController.h"
#include "mobility/carpool/CarpoolDetailViewController.h"
#include "mobility/carpool/CarpoolListCell.h"
#include "mobility/carpool/CarpoolSeatCell.h"
#include "mobility/carpool/MemberScreens.h"
#include "mobility/map/BaiduMapUtil.h"
#include "mobility/orders/ComplaintScreen.h"
#include "mobility/orders/OrderDetailViewController.h"
#include "mobility/orders/OrderListViewController.h"
#include "platform/map/MapView.h"
#include "platform/ui/PhoneLook.h"
#include "platform/ui/ProgressHUD.h"
#include "shell/app/DrawerViewController.h"
#include "shell/app/ScreenLinks.h"
#include "shell/personal/UserDetailViewController.h"
#include "shell/personal/UserInfoViewController.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionSlider>

using namespace CarpoolTest;

namespace {

// Drives the carpool detail and boarding screens against the devserver. Each test signs in one
// seeded user with openHome and reaches a detail by tapping its list row. The fixture's helpers
// build on each other: openDetail taps the row and waits for the item reply, and
// openJinganBoarding goes on through "加入" into waitForAboard, which waits until an address has
// enabled the join button. Tests act through the controllers' public actions or by emitting cell
// signals, answer alerts by their message, and check the detail's member ids, the recorded toasts
// and the calls the server logged. The waits poll with QTest::qWaitFor up to kWaitMs, because
// replies arrive asynchronously.
class CarpoolDetailScreen : public CarpoolScreens
{
protected:
    // Opens the detail of a listed carpool by tapping its row, and waits for its item reply.
    CarpoolDetailViewController *openDetail(const QString &carpoolId)
    {
        // The row is the id's position in listedIds, so that order must match the table's rows in
        // section 0. An id that is not listed gives -1.
        const int row = int(listedIds().indexOf(carpoolId));
        EXPECT_GE(row, 0);
        // Returns null rather than selecting row -1, so every caller must check the result before
        // using it.
        if (row < 0)
            return nullptr;
        // Calls the table's delegate method directly, as a tap on the row would, so cell geometry
        // plays no part.
        list()->tableView_didSelectRowAtIndexPath(list()->refreshTableView(), IndexPath{0, row});
        auto *detail = waitForTop<CarpoolDetailViewController>();
        EXPECT_TRUE(detail);
        // A pushed detail is not enough: its fields are only filled once the item reply arrives,
        // so the load is checked too.
        if (detail) {
            EXPECT_TRUE(waitForItem(detail));
        }
        return detail;
    }
    bool waitForItem(CarpoolDetailViewController *detail)
    {
        // qWaitFor keeps the event loop running while it polls, so network replies can be
        // delivered. False means the item did not load within kWaitMs.
        return QTest::qWaitFor([&] { return detailLoaded(detail); }, kWaitMs);
    }
    static QStringList memberIds(const CarpoolDetailViewController *detail)
    {
        // Keeps joinArrary's order, because tests compare against exact lists such as {"1", "3"}.
        QStringList ids;
        for (const McUserModel &u : detail->joinArrary())
            ids << u.userId;
        return ids;
    }
    static CarpoolSeatCell *seat(const CarpoolDetailViewController *detail, int position)
    {
        const auto cells = detail->seatCells();
        // Positions past the last cell give null. Callers dereference the result directly, so the
        // carpool must have that many seats laid out.
        return position < cells.size() ? cells.at(position) : nullptr;
    }
    static void answer(const QString &message, int index)
    {
        // Finds the alert by its exact message. An ASSERT here only returns from this void helper,
        // so the calling test goes on after a failure.
        AlertView *alert = ShellTest::alertWithMessage(message);
        ASSERT_TRUE(alert) << message.toStdString();
        alert->dismissWithClickedButtonIndex(index, false);
        // Waits until the alert is gone, so a later lookup by the same message cannot find this
        // stale one.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !ShellTest::alertWithMessage(message); }, kWaitMs));
    }
    // The boarding screen with an address in, ready to join.
    CarpoolAboardViewController *waitForAboard()
    {
        auto *aboard = waitForTop<CarpoolAboardViewController>();
        EXPECT_TRUE(aboard);
        if (aboard) {
            // The take-car button is enabled only once an address has been resolved. Before that,
            // and after a failed lookup, joining is blocked.
            EXPECT_TRUE(QTest::qWaitFor([&] { return aboard->takeCarBtn()->isEnabled(); }, kWaitMs));
        }
        return aboard;
    }
    // A colleague's boarding screen for the Jing'an carpool, reached through "加入" on the
    // detail, which `detail` is given when asked for.
    CarpoolAboardViewController *openJinganBoarding(CarpoolDetailViewController **detail = nullptr)
    {
        // zhangWei is not the creator of the Jing'an carpool, so its detail offers "加入".
        openHome(zhangWei);
        CarpoolDetailViewController *opened = openDetail(jinganCarpool);
        EXPECT_TRUE(opened);
        if (!opened)
            return nullptr;
        // Hands the detail out only after it has opened, so tests can later watch its member list
        // reload after a join.
        if (detail)
            *detail = opened;
        // The "加入" action, which pushes the boarding screen.
        opened->addCarpool();
        return waitForAboard();
    }
};

TEST_F(CarpoolDetailScreen, ASecondUserJoinsAtABoardingPointSeesTheSeatTakenAndLeaves)
{
    openHome(zhangWei);
    CarpoolDetailViewController *detail = openDetail(jinganCarpool);
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->title(), QStringLiteral("拼车详情"));
    EXPECT_FALSE(detail->isCreator());
    EXPECT_EQ(detail->rightItemTitle(), QStringLiteral("加入"));
    EXPECT_EQ(detail->totalSeat(), 3); // the creator and two free seats
    // Position 2 is the last of the three seats and still free. Position 0 holds the creator.
    EXPECT_EQ(seat(detail, 2)->tag(), CarpoolSeatCell::FreeSeat);
    EXPECT_EQ(seat(detail, 2)->nameLabel()->text(), QStringLiteral("(空位)"));
    EXPECT_EQ(seat(detail, 0)->nameLabel()->text(), QStringLiteral("芳芳"));
    // A non-creator gets no member editor. In the creator's detail it is shown.
    EXPECT_TRUE(detail->userEditorView()->isHidden());
    grab(QStringLiteral("detail_other"));

    // A tap on a free seat opens the boarding screen, as "加入" does.
    emit seat(detail, 1)->tapped(seat(detail, 1));
    CarpoolAboardViewController *aboard = waitForAboard();
    ASSERT_TRUE(aboard);
    EXPECT_EQ(aboard->title(), QStringLiteral("选择上车点"));
    grab(QStringLiteral("aboard"));

    // Moving the map disables joining until the new address is in.
    const QGeoCoordinate spot(31.2397, 121.4997);
    // Setting a new centre starts a new address lookup, so the button turns off at once, before
    // any reply.
    aboard->mapView()->setCenterCoordinate(spot);
    EXPECT_FALSE(aboard->takeCarBtn()->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return aboard->takeCarBtn()->isEnabled(); }, kWaitMs));
    // The address on the label once the lookup finishes is what the join must send as boardAddr.
    const QString address = aboard->addrLbl()->text();
    EXPECT_FALSE(address.isEmpty());
    // kLocating is the placeholder shown while the lookup runs, so the label must have moved past
    // it.
    EXPECT_NE(address, CarpoolAboardViewController::kLocating);

    QTest::mouseClick(aboard->takeCarBtn(), Qt::LeftButton);
    // A successful join pops back to this same detail instance, which then reloads its members.
    ASSERT_TRUE(QTest::qWaitFor([&] { return top<CarpoolDetailViewController>() == detail; }, kWaitMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return memberIds(detail).contains(QStringLiteral("1")); }, kWaitMs));
    EXPECT_TRUE(toasts.texts.contains(QStringLiteral("加入成功")));
    // callsTo lists the parameters the server received for each call. Exactly one join means the
    // screen neither retried nor sent twice.
    const auto joins = ShellTest::callsTo(server, QStringLiteral("mc.carpool.join"));
    ASSERT_EQ(joins.size(), 1);
    // Joining sends type "0". The leave test posts type "1" to the same method.
    EXPECT_EQ(joins[0].value(QStringLiteral("type")), QStringLiteral("0"));
    EXPECT_EQ(joins[0].value(QStringLiteral("boardAddr")), address);
    // boardPos is "longitude,latitude", the reverse of QGeoCoordinate's constructor order. The
    // 1e-4 degree tolerance leaves room for rounding.
    const QStringList pos = joins[0].value(QStringLiteral("boardPos")).split(QLatin1Char(','));
    ASSERT_EQ(pos.size(), 2);
    EXPECT_NEAR(pos[0].toDouble(), spot.longitude(), 1e-4);
    EXPECT_NEAR(pos[1].toDouble(), spot.latitude(), 1e-4);
    // Longitude is written with six decimals. For example, 121.499700 leaves "499700" after the
    // point.
    EXPECT_EQ(pos[0].section(QLatin1Char('.'), 1).size(), 6);

    // The seat is taken: the user's own cell, and "退出" in place of "加入".
    EXPECT_EQ(seat(detail, 1)->tag(), CarpoolSeatCell::OwnCell);
    EXPECT_EQ(seat(detail, 1)->nameLabel()->text(), QStringLiteral("张伟"));
    EXPECT_EQ(detail->rightItemTitle(), QStringLiteral("退出"));
    EXPECT_TRUE(detail->isJoined());

    // The leave waits on a confirmation alert, which is answered next with button 1.
    detail->exitCarpool();
    answer(QStringLiteral("是否退出拼车"), 1);
    // The title turns back to "加入" only after the reload, so the members are read after this wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return detail->rightItemTitle() == QStringLiteral("加入"); }, kWaitMs));
    EXPECT_FALSE(memberIds(detail).contains(QStringLiteral("1")));
}

// A place too long for the list's row ends in "…"; the detail, with room for more lines,
// shows it whole within the screen's width.
TEST_F(CarpoolDetailScreen, ALongPlaceIsElidedInTheListAndWrappedInTheDetail)
{
    const QString longPlace = QStringLiteral("上海市浦东新区世纪大道一号东方明珠广播电视塔观光层入口");
    // Created by another user, so it shows in zhangWei's list as someone else's carpool.
    const QString id = addCarpool(otherUsersSign(), inDays(1), QStringLiteral("3"), longPlace);
    ASSERT_FALSE(id.isEmpty());
    openHome(zhangWei);
    CarpoolListCell *row = nullptr;
    // findChildren also returns hidden cells, so only a visible cell with exactly this text is
    // taken. If several match, the last one wins.
    for (CarpoolListCell *cell : list()->refreshTableView()->findChildren<CarpoolListCell *>())
        if (cell->isVisible() && cell->toPlaceLabel()->text() == longPlace)
            row = cell;
    ASSERT_TRUE(row);
    UiTest::expectElided(row->toPlaceLabel());

    CarpoolDetailViewController *detail = openDetail(id);
    ASSERT_TRUE(detail);
    ASSERT_EQ(detail->toLabel()->text(), longPlace);
    auto *scroll = detail->view()->findChild<QScrollArea *>();
    ASSERT_TRUE(scroll);
    // Maps the label's right edge into viewport coordinates. A value past the viewport's width
    // would mean the text runs off the screen instead of wrapping.
    EXPECT_LE(detail->toLabel()->mapTo(scroll->viewport(), QPoint(detail->toLabel()->width(), 0)).x(),
              scroll->viewport()->width());
}

// A carpool of a few lines leaves no blank band under its route: the map reaches down to the
// bottom of the screen, and nothing scrolls.
TEST_F(CarpoolDetailScreen, TheRouteOfAShortDetailReachesTheBottomOfTheScreen)
{
    openHome(zhangWei);
    CarpoolDetailViewController *detail = openDetail(jinganCarpool);
    ASSERT_TRUE(detail);
    // The non-creator's detail is the short one. The creator's detail adds the member editor and
    // the car list.
    ASSERT_FALSE(detail->isCreator());
    auto *scroll = detail->view()->findChild<QScrollArea *>();
    ASSERT_TRUE(scroll);
    CommonSelectMapView *map = detail->bmkMapView();
    // The map's bottom edge in viewport coordinates. It equals the viewport height when the map
    // fills the space that is left.
    const auto mapBottom = [&] { return map->mapTo(scroll->viewport(), QPoint(0, map->height())).y(); };
    // Waits because the layout settles after the item loads. On failure, the streamed values show
    // both heights.
    ASSERT_TRUE(QTest::qWaitFor([&] { return mapBottom() == scroll->viewport()->height(); }, kWaitMs))
        << mapBottom() << " of " << scroll->viewport()->height();
    // A height above kMapHeight shows that the map stretched, rather than keeping its fixed height
    // and leaving a gap below.
    EXPECT_GT(map->height(), CarpoolDetailViewController::kMapHeight);
    // A maximum of zero means the content fits, so there is nothing to scroll.
    EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0);
}

// The creator's detail is longer than the screen: it scrolls with the phone's thin indicator
// along its edge, not a desktop scroll bar with arrow buttons.
TEST_F(CarpoolDetailScreen, TheCreatorsDetailScrollsWithAThinIndicator)
{
    openHome(zhangWei);
    CarpoolDetailViewController *detail = openDetail(stationCarpool);
    ASSERT_TRUE(detail);
    ASSERT_TRUE(detail->isCreator());
    auto *scroll = detail->view()->findChild<QScrollArea *>();
    ASSERT_TRUE(scroll);
    QScrollBar *bar = scroll->verticalScrollBar();
    // The bar becomes visible only once the loaded content is taller than the viewport.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->isVisible(); }, kWaitMs)) << "the detail is longer than the screen";
    EXPECT_LE(bar->width(), PhoneLook::kScrollIndicatorExtent);
    // When the content is longer than the screen, the map keeps its fixed height. In the short
    // detail it stretches instead.
    EXPECT_EQ(detail->bmkMapView()->height(), CarpoolDetailViewController::kMapHeight);

    // Fills a style option from the bar's state, so the style can be asked where it would place
    // the arrow buttons.
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = Qt::Vertical;
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.pageStep = bar->pageStep();
    option.sliderPosition = bar->value();
    // Empty rects for both line-step controls mean the style draws no arrow buttons.
    for (QStyle::SubControl arrow : {QStyle::SC_ScrollBarAddLine, QStyle::SC_ScrollBarSubLine})
        EXPECT_TRUE(bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, arrow, bar).isEmpty());
}

TEST_F(CarpoolDetailScreen, TheCreatorRemovesAMemberAndCallsACarThatLandsInTheOrderList)
{
    openHome(zhangWei);
    CarpoolDetailViewController *detail = openDetail(stationCarpool);
    ASSERT_TRUE(detail);
    EXPECT_TRUE(detail->isCreator());
    // Only the creator's detail shows the member editor, the car list and the order number. The
    // empty right item means no join or leave is offered.
    EXPECT_FALSE(detail->userEditorView()->isHidden());
    EXPECT_FALSE(detail->carListView()->isHidden());
    EXPECT_TRUE(detail->orderNumLabel()->text().startsWith(QStringLiteral("订单号：")));
    EXPECT_TRUE(detail->rightItemTitle().isEmpty());
    // The creator, user "1", and one member, user "3".
    EXPECT_EQ(memberIds(detail), QStringList({QStringLiteral("1"), QStringLiteral("3")}));
    EXPECT_EQ(seat(detail, 0)->tag(), CarpoolSeatCell::OwnCell);
    grab(QStringLiteral("detail_creator"));

    // The orders of the carpool in the order list's fixed mode.
    detail->tapCallCarList();
    auto *orders = waitForTop<OrderListViewController>();
    ASSERT_TRUE(orders);
    // isFromCarPool marks the order list's fixed mode. It must list as many orders as the detail's
    // own calls.
    EXPECT_TRUE(orders->isFromCarPool());
    EXPECT_EQ(orders->orderListArray().size(), detail->callCarArray().size());
    // Pops without animation, so the detail is on top again at once for the next steps.
    centre()->popViewController(false);
    ASSERT_EQ(top<CarpoolDetailViewController>(), detail);

    // A long press on the member asks, and "是" removes them.
    CarpoolSeatCell *member = seat(detail, 1);
    // The long press must be armed on another member's seat when the creator views it.
    ASSERT_TRUE(member->longPressEnabled());
    emit member->longPressed(member);
    answer(QStringLiteral("是否踢出该成员"), 1);
    // Waits for the members to shrink to the creator alone, which only happens after the reload.
    ASSERT_TRUE(QTest::qWaitFor([&] { return memberIds(detail) == QStringList{QStringLiteral("1")}; }, kWaitMs));
    EXPECT_TRUE(toasts.texts.contains(QStringLiteral("踢出成功")));
    const auto kicks = ShellTest::callsTo(server, QStringLiteral("mc.carpool.kickout"));
    ASSERT_EQ(kicks.size(), 1);
    // The kick names the removed user, "3", not the creator.
    EXPECT_EQ(kicks[0].value(QStringLiteral("userId")), QStringLiteral("3"));

    // A car for the carpool: the new order opens in the order list, reached through the drawer.
    QTest::mouseClick(detail->callCarButton(), Qt::LeftButton);
    OrderDetailViewController *orderDetail = waitForTop<OrderDetailViewController>();
    ASSERT_TRUE(orderDetail);
    EXPECT_TRUE(toasts.texts.contains(QStringLiteral("叫车订单创建成功")));
    // The first controller in the centre stack is the order list, so backing out of the order
    // detail lands there.
    auto *orderList = qobject_cast<OrderListViewController *>(centre()->viewControllers().first());
    ASSERT_TRUE(orderList);
    const auto creates = ShellTest::callsTo(server, QStringLiteral("mc.callcar.create"));
    ASSERT_EQ(creates.size(), 1);
    // The new order carries this carpool's id. orderType and prices are checked as the exact
    // strings that were sent.
    EXPECT_EQ(creates[0].value(QStringLiteral("carpoolId")), stationCarpool);
    EXPECT_EQ(creates[0].value(QStringLiteral("orderType")), QStringLiteral("2"));
    EXPECT_EQ(creates[0].value(QStringLiteral("prices")), QStringLiteral("0"));
}

TEST_F(CarpoolDetailScreen, ASeatOpensTheMembersDetailAndTheUsersOwnSeatThePersonalCentre)
{
    ScreenLinks::install(); // as the application does at start-up
    openHome(zhangWei);
    CarpoolDetailViewController *detail = openDetail(stationCarpool);
    ASSERT_TRUE(detail);
    // Seat taps present a navigation controller from the drawer. This gives its top screen, or
    // null when nothing is presented.
    const auto presentedTop = [&]() -> ViewController * {
        auto *nav = qobject_cast<NavigationController *>(drawer->presentedViewController());
        return nav ? nav->topViewController() : nullptr;
    };

    CarpoolSeatCell *member = seat(detail, 1);
    // Seat 1 of the station carpool holds wangFang, whose user id the member detail must carry.
    ASSERT_EQ(member->tag(), CarpoolSeatCell::OtherUser);
    emit member->tapped(member);
    auto *other = qobject_cast<UserDetailViewController *>(presentedTop());
    ASSERT_TRUE(other);
    ASSERT_TRUE(other->mcUserModel());
    EXPECT_EQ(other->mcUserModel()->userId, QString::fromUtf8(wangFang.userId));
    bool dismissed = false;
    // Dismisses and waits for the completion, so the own-seat tap below presents on a drawer with
    // nothing presented.
    drawer->presentedViewController()->dismissViewController(false, [&] { dismissed = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return dismissed && !drawer->presentedViewController(); }, kWaitMs));

    // The user's own seat opens the personal centre instead of a member detail.
    CarpoolSeatCell *own = seat(detail, 0);
    ASSERT_EQ(own->tag(), CarpoolSeatCell::OwnCell);
    emit own->tapped(own);
    EXPECT_TRUE(qobject_cast<UserInfoViewController *>(presentedTop()));

    // Empties the member screen openers and the complaint factory, so later tests in the process
    // do not inherit these links.
    MemberScreens::setOpeners({}, {});
    ComplaintScreen::setFactory({});
}

TEST_F(CarpoolDetailScreen, TheCreatorDeletesTheCarpoolAndTheListReloads)
{
    // wangFang created the Jing'an carpool, so her detail offers deletion.
    openHome(wangFang);
    CarpoolDetailViewController *detail = openDetail(jinganCarpool);
    ASSERT_TRUE(detail);
    ASSERT_TRUE(detail->isCreator());
    QTest::mouseClick(detail->deleteCarpoolButton(), Qt::LeftButton);
    // After the delete, the detail pops back to the list screen itself.
    ASSERT_TRUE(QTest::qWaitFor([&] { return top<CarpoolListViewController>() == list(); }, kWaitMs));
    EXPECT_TRUE(toasts.texts.contains(QStringLiteral("删除拼车成功")));
    // Requires a non-empty reload that no longer lists the id, so an empty list caught mid-reload
    // cannot pass.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !listedIds().isEmpty() && !listedIds().contains(jinganCarpool); }, kWaitMs));
}

TEST_F(CarpoolDetailScreen, AFullCarpoolOffersNoJoinAndTheServerRefusesOneWithItsText)
{
    openHome(zhangWei);
    CarpoolDetailViewController *detail = openDetail(fullCarpool);
    ASSERT_TRUE(detail);
    // A full carpool has no free seat, and no join title is offered.
    EXPECT_TRUE(detail->rightItemTitle().isEmpty());
    EXPECT_EQ(detail->totalSeat(), 3);
    for (CarpoolSeatCell *cell : detail->seatCells())
        EXPECT_NE(cell->tag(), CarpoolSeatCell::FreeSeat);

    // The boarding screen opened on a carpool that filled up meanwhile.
    auto *aboard = new CarpoolAboardViewController;
    // Pushing the boarding screen directly with the detail's model stands for a carpool that
    // filled up after the user opened it.
    aboard->setCarpoolModel(detail->newCarpoolModel());
    int reloads = 0;
    // The block counts reloads. A refused join must still ask the detail to reload exactly once.
    aboard->setBlock([&] { ++reloads; });
    centre()->pushViewController(aboard, false);
    ASSERT_TRUE(waitForAboard());
    QTest::mouseClick(aboard->takeCarBtn(), Qt::LeftButton);
    // The toast joins the server's code and its message with " : ".
    ASSERT_TRUE(QTest::qWaitFor([&] { return toasts.texts.contains(QStringLiteral("0205 : 拼车已满")); }, kWaitMs));
    // Every toast shown was an error, and the success text never appeared.
    EXPECT_EQ(toasts.errors, toasts.texts);
    EXPECT_EQ(reloads, 1);
    EXPECT_FALSE(toasts.texts.contains(QStringLiteral("加入成功")));
}

TEST_F(CarpoolDetailScreen, AnExpiredCarpoolIsInertAndRefusesAJoinWithTheServersText)
{
    openHome(liuYang);
    CarpoolDetailViewController *detail = openDetail(overCarpool);
    ASSERT_TRUE(detail);
    EXPECT_TRUE(detail->isExpire());
    EXPECT_TRUE(detail->rightItemTitle().isEmpty());
    emit seat(detail, 2)->tapped(seat(detail, 2)); // a free seat, inert
    // Lets queued work run, so any deferred push would already have happened before the top is
    // checked.
    ASSERT_TRUE(UiTest::queuedWorkDone());
    EXPECT_EQ(top<CarpoolDetailViewController>(), detail);

    auto *aboard = new CarpoolAboardViewController;
    // Takes the same path as the full case, going around the inert detail to reach the server's
    // refusal.
    aboard->setCarpoolModel(detail->newCarpoolModel());
    centre()->pushViewController(aboard, false);
    ASSERT_TRUE(waitForAboard());
    QTest::mouseClick(aboard->takeCarBtn(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return toasts.texts.contains(QStringLiteral("0202 : 拼车已结束")); }, kWaitMs));
}

TEST_F(CarpoolDetailScreen, AJoinReplyWithoutItsFieldsSaysTheServerFailed)
{
    CarpoolAboardViewController *aboard = openJinganBoarding();
    ASSERT_TRUE(aboard);
    // The next join reply comes back without its fields. The screen must show the generic
    // connection failure, not a server text.
    ASSERT_TRUE(server.failNext(QStringLiteral("mc.carpool.join"), QStringLiteral("empty")));
    QTest::mouseClick(aboard->takeCarBtn(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !toasts.texts.isEmpty(); }, kWaitMs));
    // An exact one-element list, so no second toast, such as a success, was shown.
    EXPECT_EQ(toasts.texts, QStringList{QStringLiteral("服务器连接失败")});
    EXPECT_EQ(toasts.errors, toasts.texts);
}

TEST_F(CarpoolDetailScreen, ExpiredCreatorButtonsAreGreyAndInert)
{
    openHome(wangFang);
    // Expired before the detail opens, so it loads in its expired state.
    ASSERT_TRUE(server.expireCarpool(jinganCarpool));
    CarpoolDetailViewController *detail = openDetail(jinganCarpool);
    ASSERT_TRUE(detail);
    EXPECT_FALSE(detail->callCarButton()->isEnabled());
    EXPECT_FALSE(detail->deleteCarpoolButton()->isEnabled());
    grab(QStringLiteral("detail_expired_creator"));
}

TEST_F(CarpoolDetailScreen, ALeaveRefusedByTheServerShowsItsTextAndStillReloads)
{
    openHome(zhangWei);
    const QString sign = UserInfoCache::shareApi()->loginSign();
    // Posts a join or a leave straight to the server as this user, without any screen involved,
    // and returns the reply's code.
    auto membership = [&](const char *type) {
        return server
            .post(QStringLiteral("mc.carpool.join"),
                  {{"sign", sign}, {"carpoolId", jinganCarpool}, {"type", type}})["code"]
            .toString();
    };
    // Joined beforehand, so the detail opens offering "退出".
    ASSERT_EQ(membership("0"), QStringLiteral("0000"));
    CarpoolDetailViewController *detail = openDetail(jinganCarpool);
    ASSERT_TRUE(detail);
    ASSERT_EQ(detail->rightItemTitle(), QStringLiteral("退出"));

    // Left from elsewhere while this screen still offers "退出".
    ASSERT_EQ(membership("1"), QStringLiteral("0000"));
    // The screen still treats the user as a member, so it sends a leave that the server refuses.
    detail->exitCarpool();
    answer(QStringLiteral("是否退出拼车"), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return toasts.texts.contains(QStringLiteral("您不在该拼车中")); }, kWaitMs))
        << toasts.texts.join(",").toStdString();
    // Even after the refusal the detail reloads, and it now offers "加入" again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return detail->rightItemTitle() == QStringLiteral("加入"); }, kWaitMs));
}

TEST_F(CarpoolDetailScreen, ATransportFailureOfAJoinKeepsTheBoardingScreenToTryAgain)
{
    CarpoolDetailViewController *detail = nullptr;
    CarpoolAboardViewController *aboard = openJinganBoarding(&detail);
    ASSERT_TRUE(aboard);
    // Fails the transport itself instead of returning a reply with a code.
    ASSERT_TRUE(server.failNext(QStringLiteral("mc.carpool.join"), QStringLiteral("http500")));
    QTest::mouseClick(aboard->takeCarBtn(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return toasts.texts.contains(QStringLiteral("服务器连接失败")); }, kWaitMs));
    // The boarding screen stays on top, so the user can try again.
    EXPECT_EQ(top<CarpoolAboardViewController>(), aboard);
    ASSERT_TRUE(QTest::qWaitFor([&] { return aboard->takeCarBtn()->isEnabled(); }, kWaitMs));
    QTest::mouseClick(aboard->takeCarBtn(), Qt::LeftButton);
    // The detail underneath still reloads its members once the retry succeeds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return memberIds(detail).contains(QStringLiteral("1")); }, kWaitMs));
}

TEST_F(CarpoolDetailScreen, AnAddressLookupThatFailsBlocksJoining)
{
    CarpoolAboardViewController *aboard = openJinganBoarding();
    ASSERT_TRUE(aboard);
    // Emitting the error signal stands for a failed lookup. The label and the button change
    // straight away, without waiting.
    emit BaiduMapUtil::shareInstance()->addressUpdateError();
    EXPECT_EQ(aboard->addrLbl()->text(), QStringLiteral("获取位置信息失败.."));
    EXPECT_FALSE(aboard->takeCarBtn()->isEnabled());
}

} // namespace

namespace {

TEST_F(CarpoolDetailScreen, TheRemovalToastOutlivesTheReloadThatFollowsIt)
{
    openHome(zhangWei);
    CarpoolDetailViewController *detail = openDetail(stationCarpool);
    ASSERT_TRUE(detail);
    // Real timing is needed so that the reload after the kick happens while the toast should still
    // be showing.
    Animation::setTimeScale(1.0); // toasts stay their 1.5 s
    CarpoolSeatCell *member = seat(detail, 1);
    emit member->longPressed(member);
    answer(QStringLiteral("是否踢出该成员"), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return memberIds(detail) == QStringList{QStringLiteral("1")}; }, kWaitMs));
    bool shown = false;
    // Searches the HUDs on the detail's view, after the member list has already reloaded, for a
    // visible one with the removal text.
    for (ProgressHUD *hud : ProgressHUD::allHUDsForView(detail->view()))
        shown = shown || (hud->labelText() == QStringLiteral("踢出成功") && hud->isVisible());
    EXPECT_TRUE(shown);
}

TEST_F(CarpoolDetailScreen, DrawerRowZeroIsTheCarpoolList)
{
    // The returned screen is held in a unique_ptr, so it is deleted when the test ends.
    std::unique_ptr<ViewController> screen(DrawerViewController::centerScreenForRow(0, {}, false));
    EXPECT_TRUE(qobject_cast<CarpoolListViewController *>(screen.get()));
}

} // namespace
