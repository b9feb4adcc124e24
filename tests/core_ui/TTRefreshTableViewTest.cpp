/*
 * Tests the table that pairs a pull-to-refresh control at the top with a load-more control at the
 * bottom. It checks the titles shown as a pull goes on, that each trigger reaches the delegate
 * once, and that without a delegate the controls still enter their busy states. Rows supplies a
 * row count that tests raise between pages, and Listener counts the two delegate calls. The
 * fixture wires both into a 320 by 568 table before each test, with animations made instant.
 */
#include "support/UiTest.h"

#include "core/ui/TTRefreshTableView.h"
#include "platform/ui/LoadMoreControl.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableViewCell.h"

#include <QLabel>

namespace {

struct Rows : TableViewDataSource
{
    int count = 20;
    int tableView_numberOfRowsInSection(TableView *, int) override { return count; }
    TableViewCell *tableView_cellForRowAtIndexPath(TableView *table, const IndexPath &) override
    {
        // Reuses a queued "row" cell when the table has one; otherwise it makes a new cell with
        // that identifier.
        TableViewCell *cell = table->dequeueReusableCellWithIdentifier("row");
        return cell ? cell : new TableViewCell("row");
    }
};

struct Listener : TTRefreshTableViewDelegate
{
    int refreshes = 0;
    int loads = 0;
    void didPullToRefreshing() override { ++refreshes; }
    void didInfiniteScrolling() override { ++loads; }
};

class TTRefreshTableViewTest : public UiTest::InstantAnimations
{
protected:
    void SetUp() override
    {
        UiTest::InstantAnimations::SetUp();
        table.setDataSource(&rows);
        table.setRefreshTableViewDelegate(&listener);
        table.show();
    }

    // Reads the first QLabel found under the refresh control, taken to be its title.
    QString refreshTitle() const { return table.pullToRefreshControl()->findChild<QLabel *>()->text(); }
    // Mouse events go to the viewport, the widget that scrolls, rather than to the table frame.
    QWidget *surface() const { return table.viewport(); }

    Rows rows;
    Listener listener;
    TTRefreshTableView table{QRect(0, 0, 320, 568)};
};

} // namespace

TEST_F(TTRefreshTableViewTest, PullShowsTheTitlesOfEachStateAndRefreshesOnce)
{
    EXPECT_EQ(refreshTitle(), "下拉刷新");
    QTest::mousePress(surface(), Qt::LeftButton, {}, {160, 100});
    // A 30-pixel pull keeps the idle title. At 100 pixels the title changes to release-to-refresh,
    // but the delegate hears nothing until the finger lifts.
    QTest::mouseMove(surface(), {160, 130});
    EXPECT_EQ(refreshTitle(), "下拉刷新");
    QTest::mouseMove(surface(), {160, 200});
    EXPECT_EQ(refreshTitle(), "松开刷新");
    EXPECT_EQ(listener.refreshes, 0);
    // Releasing past the threshold starts the refresh and calls the delegate exactly once.
    QTest::mouseRelease(surface(), Qt::LeftButton, {}, {160, 200});
    EXPECT_EQ(refreshTitle(), "正在加载");
    EXPECT_EQ(listener.refreshes, 1);

    // The table does not stop the control itself; its owner does.
    ASSERT_TRUE(UiTest::atAnimationTime(
        0.5, [&] { EXPECT_EQ(table.pullToRefreshControl()->state(), RefreshControl::State::Refreshing); }));
    table.pullToRefreshControl()->endRefreshing();
    // Ending the refresh brings back the idle title and returns the table to offset 0.
    EXPECT_EQ(refreshTitle(), "下拉刷新");
    EXPECT_EQ(table.contentOffset(), 0);
}

TEST_F(TTRefreshTableViewTest, EveryArrivalAtTheEndAsksForMoreOnce)
{
    for (int page = 1; page <= 2; ++page) {
        // Three 400-pixel upward drags per page. However many of them reach the end, loads rises
        // by exactly one for the page.
        UiTest::drag(surface(), {160, 500}, {160, 100});
        UiTest::drag(surface(), {160, 500}, {160, 100});
        UiTest::drag(surface(), {160, 500}, {160, 100});
        EXPECT_EQ(listener.loads, page);
        // Adding ten rows and reloading moves the end further down, and endLoading readies the
        // control again. Both happen before the next page's drags.
        rows.count += 10;
        table.reloadData();
        table.loadMoreControl()->endLoading();
    }
    EXPECT_EQ(listener.refreshes, 0);
}

TEST_F(TTRefreshTableViewTest, WithoutADelegateTheControlsOnlySpin)
{
    table.setRefreshTableViewDelegate(nullptr);
    // Refresh is started from code and the table is dragged to its end twice. With no delegate,
    // both controls enter their busy states and stay there, and the unhooked listener hears
    // nothing.
    table.pullToRefreshControl()->triggerRefresh();
    UiTest::drag(surface(), {160, 500}, {160, 0});
    UiTest::drag(surface(), {160, 500}, {160, 0});
    EXPECT_EQ(table.pullToRefreshControl()->state(), RefreshControl::State::Refreshing);
    EXPECT_EQ(table.loadMoreControl()->state(), LoadMoreControl::State::Loading);
    EXPECT_EQ(listener.refreshes + listener.loads, 0);
}
