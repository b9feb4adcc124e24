/*
 * Drives a table's pull-to-refresh and load-more controls with mouse drags on the viewport and
 * checks their states, their signals and the table's content offset. Each fixture parents its
 * control to a table of 30 numbered rows before showing it. Results are read through state(),
 * signals counted by QSignalSpy, and contentOffset() polled until scrolling settles. Refreshing
 * and loading last until the owner calls endRefreshing() or endLoading(), and the tests check that
 * no second request comes meanwhile.
 */
#include "TableViewTestSupport.h"

#include "platform/ui/LoadMoreControl.h"
#include "platform/ui/RefreshControl.h"

#include <QLabel>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

struct RefreshControlTest : ::testing::Test
{
    NumberedRows rows{30};
    TableView table;
    RefreshControl *refresh = nullptr;

    void SetUp() override
    {
        // Parented to the table, which deletes it; nothing frees it in a TearDown.
        refresh = new RefreshControl(&table);
        // Without a state argument this is the title shown in Idle, which the first check of each
        // test reads as "idle".
        refresh->setTitle("idle");
        refresh->setTitle("armed", RefreshControl::State::Triggered);
        refresh->setTitle("busy", RefreshControl::State::Refreshing);
        showTable(table, rows);
    }

    // Reads the first QLabel found under the control, taken to be the one showing the state's
    // title.
    QString shownTitle() const { return refresh->findChild<QLabel *>()->text(); }
};

struct LoadMoreControlTest : ::testing::Test
{
    NumberedRows rows{30};
    TableView table;
    LoadMoreControl *loadMore = nullptr;

    void SetUp() override
    {
        loadMore = new LoadMoreControl(&table);
        showTable(table, rows);
    }
};

} // namespace

TEST_F(RefreshControlTest, PullPastTheTriggerArmsAndReleaseRefreshesOnce)
{
    QSignalSpy requested(refresh, &RefreshControl::refreshRequested);
    EXPECT_EQ(shownTitle(), "idle");

    // Press at y 100 and move 40 px: still Idle, so a pull this short does not arm.
    QTest::mousePress(table.viewport(), Qt::LeftButton, {}, {160, 100});
    QTest::mouseMove(table.viewport(), {160, 140});
    EXPECT_EQ(refresh->state(), RefreshControl::State::Idle);
    // Moving to 20 px past the trigger distance arms the control and shows the Triggered title.
    QTest::mouseMove(table.viewport(), {160, 100 + RefreshControl::triggerDistance() + 20});
    EXPECT_EQ(refresh->state(), RefreshControl::State::Triggered);
    EXPECT_EQ(shownTitle(), "armed");
    QTest::mouseRelease(table.viewport(), Qt::LeftButton, {}, {160, 180});

    EXPECT_EQ(refresh->state(), RefreshControl::State::Refreshing);
    EXPECT_EQ(shownTitle(), "busy");
    EXPECT_EQ(requested.count(), 1);
    // The control stays in view above the rows while it refreshes.
    EXPECT_TRUE(QTest::qWaitFor([&] { return table.contentOffset() == -RefreshControl::triggerDistance(); }, 2000));
    // Refreshing holds the offset at minus the trigger distance, leaving room above the first row,
    // where the control's top sits at 0.
    EXPECT_EQ(refresh->geometry().top(), 0);

    // Pulling again while refreshing does not ask again.
    dragOn(table.viewport(), {160, 100}, {160, 300});
    EXPECT_EQ(requested.count(), 1);

    // Ending returns to Idle at once; the offset then eases back to 0, so it is polled rather than
    // read.
    refresh->endRefreshing();
    EXPECT_EQ(refresh->state(), RefreshControl::State::Idle);
    EXPECT_EQ(shownTitle(), "idle");
    EXPECT_TRUE(QTest::qWaitFor([&] { return table.contentOffset() == 0; }, 2000));
}

TEST_F(RefreshControlTest, ShortPullOrPullBackBeforeReleaseDoesNothing)
{
    QSignalSpy requested(refresh, &RefreshControl::refreshRequested);
    // A drag of half the trigger distance never arms.
    dragOn(table.viewport(), {160, 100}, {160, 100 + RefreshControl::triggerDistance() / 2});
    // This pull goes out to y 250 and back to 120 before release; no refresh is expected, so what
    // counts is where the pull is at release, not how far it went.
    QTest::mousePress(table.viewport(), Qt::LeftButton, {}, {160, 100});
    QTest::mouseMove(table.viewport(), {160, 120});
    QTest::mouseMove(table.viewport(), {160, 250});
    QTest::mouseMove(table.viewport(), {160, 120});
    QTest::mouseRelease(table.viewport(), Qt::LeftButton, {}, {160, 120});
    EXPECT_EQ(requested.count(), 0);
    EXPECT_EQ(refresh->state(), RefreshControl::State::Idle);
    EXPECT_TRUE(QTest::qWaitFor([&] { return table.contentOffset() == 0; }, 2000));
}

TEST_F(RefreshControlTest, DraggingDownFromTheMiddleOfTheListOnlyScrolls)
{
    QSignalSpy requested(refresh, &RefreshControl::refreshRequested);
    // Starting 300 px into the list, a 150 px downward drag only scrolls: 300 - 150 = 150, and no
    // signal, because the pull starts away from the top.
    table.setContentOffset(300);
    dragOn(table.viewport(), {160, 100}, {160, 250});
    EXPECT_EQ(table.contentOffset(), 150);
    EXPECT_EQ(requested.count(), 0);
}

TEST_F(RefreshControlTest, TriggeredByCodeRefreshesAtOnceAndOnlyOnce)
{
    QSignalSpy requested(refresh, &RefreshControl::refreshRequested);
    // A second trigger while refreshing emits nothing more.
    refresh->triggerRefresh();
    refresh->triggerRefresh();
    EXPECT_EQ(requested.count(), 1);
    EXPECT_EQ(refresh->state(), RefreshControl::State::Refreshing);
    EXPECT_TRUE(QTest::qWaitFor([&] { return table.contentOffset() == -RefreshControl::triggerDistance(); }, 2000));
    // A second end is harmless: the offset still settles at 0.
    refresh->endRefreshing();
    refresh->endRefreshing();
    EXPECT_TRUE(QTest::qWaitFor([&] { return table.contentOffset() == 0; }, 2000));
}

TEST_F(LoadMoreControlTest, ReachingTheEndLoadsOnceUntilEnded)
{
    QSignalSpy requested(loadMore, &LoadMoreControl::loadMoreRequested);
    // With the 30 rows this is 30 * 44 - 568 = 752, the offset the test treats as the bottom of
    // the content.
    const int end = 30 * 44 - 568;
    // Dragging up by end - 10, 742 px, stops 10 px short of the end: no request yet.
    dragOn(table.viewport(), {160, 500}, {160, 500 - (end - 10)});
    EXPECT_EQ(requested.count(), 0);
    // A further 100 px reaches the end and asks once; the control then stays in Loading.
    dragOn(table.viewport(), {160, 500}, {160, 400});
    EXPECT_EQ(requested.count(), 1);
    EXPECT_EQ(loadMore->state(), LoadMoreControl::State::Loading);
    // The spinner row below the content can be scrolled into view.
    EXPECT_EQ(table.maximumContentOffset(), end + LoadMoreControl::controlHeight());
    // More drags while loading do not ask again.
    dragOn(table.viewport(), {160, 500}, {160, 300});
    EXPECT_EQ(requested.count(), 1);
    // The control's top is its own height above y 568.
    EXPECT_EQ(loadMore->geometry().top(), 568 - LoadMoreControl::controlHeight());

    // New rows arrive and the owner ends the loading: the next arrival at the end loads again.
    rows.rows.append({"30", "31", "32", "33", "34"});
    table.reloadData();
    // After reloadData and endLoading the state is Idle, and a drag of 400 px reaches the new end
    // and asks a second time.
    loadMore->endLoading();
    EXPECT_EQ(loadMore->state(), LoadMoreControl::State::Idle);
    dragOn(table.viewport(), {160, 500}, {160, 100});
    EXPECT_EQ(requested.count(), 2);
}

TEST_F(LoadMoreControlTest, InactiveControlNeitherTriggersNorTakesRoom)
{
    QSignalSpy requested(loadMore, &LoadMoreControl::loadMoreRequested);
    // While inactive, five drags to the end neither ask nor extend the scroll range: the offset
    // stops at exactly 752 and the control is hidden.
    loadMore->setActive(false);
    for (int i = 0; i < 5; ++i)
        dragOn(table.viewport(), {160, 500}, {160, 100});
    EXPECT_EQ(requested.count(), 0);
    EXPECT_EQ(table.contentOffset(), 30 * 44 - 568);
    EXPECT_FALSE(loadMore->isVisible());

    // Reactivated at the end, a 100 px drag is enough to ask.
    loadMore->setActive(true);
    dragOn(table.viewport(), {160, 500}, {160, 400});
    EXPECT_EQ(requested.count(), 1);
}
