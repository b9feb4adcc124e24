// The carpool list against the devserver: pages, refresh, each filter, failures.

#include "CarpoolScreens.h"
#include "support/KeyWalk.h"
#include "support/NamedCases.h"

#include "core/ui/TTDatepickerView.h"
#include "mobility/carpool/CarpoolListCell.h"
#include "platform/ui/LoadMoreControl.h"
#include "platform/ui/RefreshControl.h"
#include "shell/app/DrawerViewController.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace CarpoolTest;

namespace {

class CarpoolListScreen : public CarpoolScreens
{
protected:
    // The first press opens the filter panel. The second is its "完成", which applies the filters
    // and reloads the list.
    void pressDone()
    {
        list()->filterDidPress(); // open
        list()->filterDidPress(); // "完成"
    }
};

TEST_F(CarpoolListScreen, PagesTenAtATimeAndRefreshesFromTheFirstPage)
{
    // Thirteen carpools in all, so the first page is full and a second page exists.
    addEight();
    openHome(zhangWei);
    EXPECT_EQ(list()->title(), QStringLiteral("拼车"));
    ASSERT_EQ(list()->carpoolListArrary().size(), 10);
    // Load-more is active because the first page came back full.
    EXPECT_TRUE(list()->refreshTableView()->loadMoreControl()->isActive());
    grab(QStringLiteral("list"));

    list()->didInfiniteScrolling();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list()->carpoolListArrary().size() == 13; }, kWaitMs));
    // pageNum counts from 0, so 1 is the second page.
    EXPECT_EQ(list()->pageNum(), 1u);
    const auto calls = ShellTest::callsTo(server, QStringLiteral("mc.carpool.list"));
    ASSERT_EQ(calls.size(), 2);
    // The second page asks from offset 10, right after the first ten.
    EXPECT_EQ(calls.at(1).value(QStringLiteral("offset")), QStringLiteral("10"));
    // An empty date filter is sent as ":", nothing on either side of the colon.
    EXPECT_EQ(calls.at(0).value(QStringLiteral("departTime")), QStringLiteral(":"));

    // A pull drops the loaded pages and goes back to page 0 with ten rows.
    list()->didPullToRefreshing();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list()->carpoolListArrary().size() == 10; }, kWaitMs));
    EXPECT_EQ(list()->pageNum(), 0u);
}

TEST_F(CarpoolListScreen, RowsShowCreatorPlacesSeatsTimeAndTheExpiredBadge)
{
    openHome(zhangWei);
    auto *table = list()->refreshTableView();
    // listed() gives the carpool's model as the list holds it, so the expectations use the same
    // values the cells were filled from.
    const CarpoolModel full = listed(fullCarpool);
    const CarpoolModel over = listed(overCarpool);
    ASSERT_FALSE(full.carpoolId.isEmpty());
    bool sawFull = false, sawOver = false;
    // Hidden cells are skipped. Cells are matched by their start and destination text.
    for (CarpoolListCell *cell : table->findChildren<CarpoolListCell *>()) {
        if (!cell->isVisible())
            continue;
        if (cell->beginPlaceLabel()->text() == full.fromEdit && cell->toPlaceLabel()->text() == full.toEdit) {
            sawFull = true;
            EXPECT_EQ(cell->userNameLabel()->text(), QStringLiteral("静静"));
            // The full carpool has no seats left but has not expired, so its badge is hidden.
            EXPECT_EQ(cell->remainSeatLabel()->text(), QStringLiteral("剩余0个空位"));
            EXPECT_EQ(cell->beginTimeLabel()->text(),
                      QStringLiteral("预计:%1出发").arg(CarpoolRules::listDepartText(full.departTime)));
            EXPECT_TRUE(cell->expireImageView()->isHidden());
        }
        if (cell->beginPlaceLabel()->text() == over.fromEdit && cell->toPlaceLabel()->text() == over.toEdit) {
            sawOver = true;
            // The carpool whose time has passed shows the expired badge.
            EXPECT_FALSE(cell->expireImageView()->isHidden());
        }
    }
    EXPECT_TRUE(sawFull);
    EXPECT_TRUE(sawOver);
}

TEST_F(CarpoolListScreen, EachFilterNarrowsTheList)
{
    openHome(zhangWei);
    // Without addEight the server has its five carpools.
    ASSERT_EQ(list()->carpoolListArrary().size(), 5);
    const CarpoolModel station = listed(stationCarpool);
    const CarpoolModel over = listed(overCarpool);

    // Free seats: 2 to 4 leaves the four carpools with two or three seats left.
    list()->filterDidPress();
    EXPECT_EQ(list()->rightItemTitle(), QStringLiteral("完成"));
    grab(QStringLiteral("list_filter"));
    // The second seat button sets the range "2:4".
    list()->secondVacantButtonPressed();
    EXPECT_EQ(list()->seatRemain(), QStringLiteral("2:4"));
    list()->filterDidPress();
    EXPECT_EQ(list()->rightItemTitle(), QStringLiteral("筛选"));
    // The expected ids are in list order. On failure the listed ids are printed.
    ASSERT_TRUE(waitForIds({jinganCarpool, QStringLiteral("2"), QStringLiteral("1"), overCarpool}))
        << listedIds().join(",").toStdString();
    // Pressing the chosen range again clears it.
    list()->secondVacantButtonPressed();
    EXPECT_TRUE(list()->seatRemain().isEmpty());
    pressDone();
    // With the range cleared, all five carpools are back.
    ASSERT_TRUE(waitForIds({jinganCarpool, fullCarpool, QStringLiteral("2"), QStringLiteral("1"), overCarpool}));

    // Destination text.
    list()->toAddrTextField()->setText(station.toEdit);
    pressDone();
    ASSERT_TRUE(waitForIds({stationCarpool}));
    // Cleared so the next filter applies on its own.
    list()->toAddrTextField()->clear();

    // Start text.
    list()->fromAddrTextField()->setText(over.fromEdit);
    pressDone();
    ASSERT_TRUE(waitForIds({overCarpool}));
    list()->fromAddrTextField()->clear();
}

// The filter panel holds the keyboard while it is down, and the date panel opened from it holds it
// in turn: Tab goes round the controls of the one on top, no key reaches what lies under it, and
// when the date panel goes the focus is back on the date field that opened it.
TEST_F(CarpoolListScreen, TheFilterPanelAndItsDatePanelEachKeepTheKeys)
{
    openHome(zhangWei);
    ASSERT_TRUE(KeyWalk::activate(window->widget()));
    list()->filterDidPress();
    QWidget *panel = list()->filterView();
    // Opening the panel puts the keyboard focus inside it.
    ASSERT_TRUE(QApplication::focusWidget() && panel->isAncestorOf(QApplication::focusWidget()));
    const QList<QWidget *> walked = KeyWalk::tabWalk(QApplication::focusWidget());
    // A Tab round from the focused control never leaves the panel.
    EXPECT_TRUE(KeyWalk::outside(walked, panel).isEmpty()) << KeyWalk::names(walked).join(", ").toStdString();
    EXPECT_TRUE(walked.contains(list()->startTimeButton()) && walked.contains(list()->toAddrTextField()));
    // Space on the list's own create button under the panel. Waiting for queued work lets any push
    // it might start have run before the check.
    QTest::keyClick(list()->createButton(), Qt::Key_Space);
    ASSERT_TRUE(UiTest::queuedWorkDone());
    EXPECT_EQ(top<CarpoolListViewController>(), list()) << "the list under the panel opens nothing";

    // Focus is set with a Tab reason, as when the user reaches the button by Tab.
    list()->startTimeButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(list()->startTimeButton(), Qt::Key_Space);
    TTDatepickerView *datePanel = list()->datepickerView();
    ASSERT_TRUE(QTest::qWaitFor([&] { return datePanel->isVisible(); }, kWaitMs));
    // The date panel takes the focus as soon as it shows.
    ASSERT_TRUE(datePanel->isAncestorOf(QApplication::focusWidget()));
    const QList<QWidget *> dateWalk = KeyWalk::tabWalk(QApplication::focusWidget());
    EXPECT_TRUE(KeyWalk::outside(dateWalk, datePanel).isEmpty()) << KeyWalk::names(dateWalk).join(", ").toStdString();
    EXPECT_TRUE(dateWalk.contains(datePanel->confirmButton()) && dateWalk.contains(datePanel->cancelButton()));
    // Typing into the filter panel's field while the date panel is up must change nothing.
    QTest::keyClicks(list()->fromAddrTextField(), "abc");
    EXPECT_TRUE(list()->fromAddrTextField()->text().isEmpty()) << "the panel under the date panel hears nothing";

    datePanel->cancelButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(datePanel->cancelButton(), Qt::Key_Space);
    // Cancelling hands focus back to the start-time button that opened the date panel.
    EXPECT_TRUE(QTest::qWaitFor([&] { return list()->startTimeButton()->hasFocus(); }, kWaitMs));
    EXPECT_FALSE(datePanel->isVisible());
    // Once the date panel is gone, the filter panel's field takes typing again.
    QTest::keyClicks(list()->fromAddrTextField(), "abc");
    EXPECT_EQ(list()->fromAddrTextField()->text(), QStringLiteral("abc")) << "the panel has the keys again";
}

// Each seat button of the filter panel chooses its own range and shows as the chosen one; a
// second press of it clears the range.
struct SeatButtonCase
{
    std::string name;
    int button;
    QString range;
};

void PrintTo(const SeatButtonCase &c, std::ostream *out)
{
    *out << c.name;
}

class SeatButton : public CarpoolListScreen, public ::testing::WithParamInterface<SeatButtonCase>
{};

TEST_P(SeatButton, ChoosesItsRangeAndClearsItWhenPressedAgain)
{
    const SeatButtonCase &c = GetParam();
    openHome(zhangWei);
    list()->filterDidPress();
    // Pressed with the mouse, as a user would.
    QTest::mouseClick(list()->vacantButton(c.button), Qt::LeftButton);
    EXPECT_EQ(list()->seatRemain(), c.range);
    // Only the pressed button is marked selected, through its "selected" property.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(list()->vacantButton(i)->property("selected").toBool(), i == c.button) << i;
    QTest::mouseClick(list()->vacantButton(c.button), Qt::LeftButton);
    EXPECT_TRUE(list()->seatRemain().isEmpty());
    EXPECT_FALSE(list()->vacantButton(c.button)->property("selected").toBool());
}

// The three buttons set "1:2", "2:4" and "4:999".
INSTANTIATE_TEST_SUITE_P(CarpoolList, SeatButton,
                         ::testing::Values(SeatButtonCase{"OneOrTwo", 0, QStringLiteral("1:2")},
                                           SeatButtonCase{"TwoToFour", 1, QStringLiteral("2:4")},
                                           SeatButtonCase{"FourOrMore", 2, QStringLiteral("4:999")}),
                         NamedCases::ByName());

TEST_F(CarpoolListScreen, ADateRangeRunsFromTheFirstDaysStartToTheLastDaysEnd)
{
    openHome(zhangWei);
    // The day is taken from the listed carpool's yyyyMMddHHmmss departure, so the filter brackets
    // that carpool alone.
    const QDate jinganDay =
        QDateTime::fromString(listed(jinganCarpool).departTime, QStringLiteral("yyyyMMddHHmmss")).date();
    ASSERT_TRUE(jinganDay.isValid());

    // The panel hands over a time of day too; the fields show the day alone, as it is asked for.
    const auto choose = [&](const QDateTime &at) {
        // The panel passes the date with its time of day and a display string.
        list()->didSelectTime_formatDate(at, at.toString("yyyy-MM-dd HH:mm"));
    };
    list()->startTimeButtonPressed();
    // A start at 15:42 still sends the day from 000000.
    choose(QDateTime(jinganDay, QTime(15, 42)));
    EXPECT_FALSE(list()->clearStartTimeButton()->isHidden());
    EXPECT_EQ(list()->startTimeLabel()->text(), jinganDay.toString(QStringLiteral("yyyy-MM-dd")));
    list()->endTimeButtonPressed();
    // An end at 00:05 on the same day still sends the day up to 235959, so the range covers the
    // whole day.
    choose(QDateTime(jinganDay, QTime(0, 5)));
    EXPECT_EQ(list()->endTimeLabel()->text(), jinganDay.toString(QStringLiteral("yyyy-MM-dd")));
    pressDone();
    ASSERT_TRUE(waitForIds({jinganCarpool}));
    const QString day = jinganDay.toString(QStringLiteral("yyyyMMdd"));
    // The range is sent as start and end joined by a colon. For one day D it is D000000:D235959.
    EXPECT_EQ(list()->departTime(), day + QStringLiteral("000000:") + day + QStringLiteral("235959"));

    // Only an end: everything up to yesterday, which is the carpool that is over.
    list()->clearButtonPressed(list()->clearStartTimeButton());
    // Clearing the start brings back the field's placeholder.
    EXPECT_EQ(list()->startTimeLabel()->text(), QStringLiteral("请输入开始时间"));
    list()->endTimeButtonPressed();
    const QDate yesterday = QDate::currentDate().addDays(-1);
    choose(QDateTime(yesterday, QTime(12, 0)));
    pressDone();
    ASSERT_TRUE(waitForIds({overCarpool}));
    // With no start, only the colon and the end are sent.
    EXPECT_EQ(list()->departTime(),
              QStringLiteral(":") + yesterday.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("235959"));

    list()->clearButtonPressed(list()->clearEndTimeButton());
    // With both cleared, the filter is ":" again, as on first load.
    EXPECT_EQ(list()->departTime(), QStringLiteral(":"));
}

TEST_F(CarpoolListScreen, AFailedFurtherPageIsAskedForAgainAndStopsBothSpinners)
{
    addEight();
    openHome(zhangWei);
    // Only the next list request fails, with an HTTP 500.
    ASSERT_TRUE(server.failNext(QStringLiteral("mc.carpool.list"), QStringLiteral("http500")));
    list()->didInfiniteScrolling();
    ASSERT_TRUE(QTest::qWaitFor([&] { return toasts.texts.contains(QStringLiteral("服务器连接失败")); }, kWaitMs));
    // The failed page is not counted: page 0, ten rows.
    EXPECT_EQ(list()->pageNum(), 0u);
    EXPECT_EQ(list()->carpoolListArrary().size(), 10);
    // Both spinners are stopped after the failure.
    EXPECT_EQ(list()->refreshTableView()->loadMoreControl()->state(), LoadMoreControl::State::Idle);
    EXPECT_NE(list()->refreshTableView()->pullToRefreshControl()->state(), RefreshControl::State::Refreshing);

    // The retry asks for the same page from offset 10.
    list()->didInfiniteScrolling();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list()->carpoolListArrary().size() == 13; }, kWaitMs));
    const auto calls = ShellTest::callsTo(server, QStringLiteral("mc.carpool.list"));
    EXPECT_EQ(calls.last().value(QStringLiteral("offset")), QStringLiteral("10"));
}

TEST_F(CarpoolListScreen, AnUnreadableRefreshKeepsTheRows)
{
    openHome(zhangWei);
    const QStringList before = listedIds();
    // The next list request gets an unreadable reply.
    ASSERT_TRUE(server.failNext(QStringLiteral("mc.carpool.list"), QStringLiteral("html")));
    list()->toAddrTextField()->setText(QStringLiteral("虹桥"));
    pressDone();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !toasts.texts.isEmpty(); }, kWaitMs));
    // The toast is the common failure text for code -1016, and the rows already shown are kept.
    EXPECT_EQ(toasts.texts, QStringList{CommonViewController::failureMessageForErrorCode(-1016)});
    EXPECT_EQ(listedIds(), before);
}

TEST_F(CarpoolListScreen, AReplyWithoutItsFieldsSaysTheServerFailedAndKeepsTheRows)
{
    openHome(zhangWei);
    const QStringList before = listedIds();
    // A reply that is readable but missing its fields.
    ASSERT_TRUE(server.failNext(QStringLiteral("mc.carpool.list"), QStringLiteral("empty")));
    list()->didPullToRefreshing();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !toasts.texts.isEmpty(); }, kWaitMs));
    EXPECT_EQ(toasts.texts, QStringList{QStringLiteral("服务器连接失败")});
    // The toast is raised as an error, not as a plain message.
    EXPECT_EQ(toasts.errors, toasts.texts);
    EXPECT_EQ(listedIds(), before);
}

TEST_F(CarpoolListScreen, AFurtherPageAnsweredAfterARefreshIsDropped)
{
    addEight();
    openHome(zhangWei);
    // Counts the replies to list requests as they arrive.
    ShellTest::RepliesTo pages(QStringLiteral("mc.carpool.list"));
    // The next request, which is the further page, is answered 800 ms late.
    ASSERT_TRUE(server.failNext(QStringLiteral("mc.carpool.list"), QStringLiteral("delay"), 800));
    list()->didInfiniteScrolling();
    // Stops the load-more spinner so the pull is not blocked by it.
    list()->refreshTableView()->loadMoreControl()->endLoading();
    list()->didPullToRefreshing();
    // The refreshed first page, then the late further page.
    ASSERT_TRUE(pages.waitFor(2));
    // The late page adds nothing and does not move the page count.
    EXPECT_EQ(list()->carpoolListArrary().size(), 10);
    EXPECT_EQ(list()->pageNum(), 0u);
}

// "完成" starts the list again as a pull does: the further page on its way is dropped with its
// spinner, and the next arrival at the end asks for the next page again.
TEST_F(CarpoolListScreen, DoneWhileAFurtherPageLoadsStopsItsSpinnerAndScrollingLoadsAgain)
{
    addEight();
    openHome(zhangWei);
    TTRefreshTableView *table = list()->refreshTableView();
    // Drags the table up, at most four times, until load-more starts loading. Returns whether it
    // did.
    const auto scrollToTheEnd = [&] {
        // Back a little first, as a finger does to come to the end again.
        if (table->contentOffset() > 200)
            UiTest::drag(table->viewport(), {160, 200}, {160, 300});
        for (int i = 0; i < 4 && table->loadMoreControl()->state() == LoadMoreControl::State::Idle; ++i)
            UiTest::drag(table->viewport(), {160, 400}, {160, 20});
        return table->loadMoreControl()->state() == LoadMoreControl::State::Loading;
    };
    ShellTest::RepliesTo pages(QStringLiteral("mc.carpool.list"));
    ASSERT_TRUE(server.failNext(QStringLiteral("mc.carpool.list"), QStringLiteral("delay"), 800));
    // The page count is already 1 while that page is still on its way.
    ASSERT_TRUE(scrollToTheEnd());
    EXPECT_EQ(list()->pageNum(), 1u);
    pressDone();
    // "完成" stops the load-more spinner right away, without waiting for the late reply.
    EXPECT_EQ(table->loadMoreControl()->state(), LoadMoreControl::State::Idle);
    // The first page again, then the late further page, which changes nothing.
    ASSERT_TRUE(pages.waitFor(2));
    EXPECT_EQ(list()->carpoolListArrary().size(), 10);
    EXPECT_EQ(table->loadMoreControl()->state(), LoadMoreControl::State::Idle);

    // A new scroll to the end asks for the second page again, and its three rows arrive.
    ASSERT_TRUE(scrollToTheEnd());
    ASSERT_TRUE(QTest::qWaitFor([&] { return list()->carpoolListArrary().size() == 13; }, kWaitMs));
    EXPECT_EQ(table->loadMoreControl()->state(), LoadMoreControl::State::Idle);
}

} // namespace

namespace {

TEST_F(CarpoolListScreen, ChoosingTheCarpoolRowInTheMenuShowsAFreshListWithTheDrawerShut)
{
    openHome(zhangWei);
    // The list instance before the menu choice, to tell a fresh one apart.
    CarpoolListViewController *first = list();
    drawer->openLeftDrawer(false);
    auto *menu = qobject_cast<DrawerViewController *>(drawer->leftDrawerViewController());
    ASSERT_TRUE(menu);
    // Row 0 of the drawer's menu is the carpool list.
    menu->tableView_didSelectRowAtIndexPath(menu->drawerTabelView(), IndexPath{0, 0});
    // A new list instance must be on top and loaded.
    ASSERT_TRUE(QTest::qWaitFor([&] { return list() && list() != first && list()->isViewLoaded(); }, kWaitMs));
    ASSERT_TRUE(waitForListIdle());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !drawer->isLeftDrawerOpen(); }, kWaitMs));
    // The fresh list shows the server's five carpools.
    EXPECT_EQ(list()->carpoolListArrary().size(), 5);
}

} // namespace
