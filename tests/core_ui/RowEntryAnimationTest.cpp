#include "support/UiTest.h"

#include "core/ui/RowEntryAnimation.h"
#include "platform/ui/AlphaScaleEffect.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

namespace {

constexpr int kRowHeight = 104;

// Rows of one height whose first showing slides them in.
struct SlidingRows : TableViewDataSource, TableViewDelegate
{
    RowEntryAnimation entry{0.0};
    int tableView_numberOfRowsInSection(TableView *, int) override { return 8; }
    TableViewCell *tableView_cellForRowAtIndexPath(TableView *table, const IndexPath &) override
    {
        TableViewCell *cell = table->dequeueReusableCellWithIdentifier("row");
        return cell ? cell : new TableViewCell("row");
    }
    void tableView_willDisplayCell_forRowAtIndexPath(TableView *, TableViewCell *cell,
                                                     const IndexPath &indexPath) override
    {
        entry.willDisplay(cell, indexPath.row);
    }
};

// Every shown row sits at its own place in the table, whatever the entry animation draws.
void expectRowsInPlace(const TableView &table, const char *when)
{
    const QList<TableViewCell *> cells = table.visibleCells();
    ASSERT_FALSE(cells.isEmpty()) << when;
    for (int row = 0; row < table.numberOfRowsInSection(0); ++row) {
        if (TableViewCell *cell = table.cellForRowAtIndexPath({0, row})) {
            EXPECT_EQ(cell->geometry(), table.rectForRowAtIndexPath({0, row}).translated(0, -table.contentOffset()))
                << when << ", row " << row;
        }
    }
}

} // namespace

// The table is the one that places rows: a row still sliding in when the table moves (a
// refresh settling, a scroll) ends at its row, not where it was when the slide began.
TEST(RowEntryAnimation, RowsSlideInWhereTheTablePlacesThem)
{
    SlidingRows rows;
    TableView table;
    table.setRowHeight(kRowHeight);
    table.resize(320, 468);
    table.setContentInsets(60, 0);
    table.setContentOffset(-7);
    table.setDataSource(&rows);
    table.setDelegate(&rows);
    table.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));

    const double midSlide = RowEntryAnimation::kEntrySeconds / 2;
    ASSERT_TRUE(UiTest::atAnimationTime(midSlide, [&] {
        // Half way the row is drawn part of the way in and half faded in.
        auto *effect = qobject_cast<AlphaScaleEffect *>(table.cellForRowAtIndexPath({0, 0})->graphicsEffect());
        ASSERT_NE(effect, nullptr);
        EXPECT_LT(effect->translateX(), 0);
        EXPECT_GT(effect->translateX(), -320);
        EXPECT_GT(effect->opacity(), 0);
        expectRowsInPlace(table, "while sliding in");
        table.setContentOffset(0);
    }));
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const QList<TableViewCell *> cells = table.visibleCells();
        return std::none_of(cells.begin(), cells.end(), [](TableViewCell *cell) { return cell->graphicsEffect(); });
    }));
    expectRowsInPlace(table, "after sliding in");
}
