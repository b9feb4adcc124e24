/*
 * Checks TableView's row layout, cell reuse, scrolling, tapping and swipe-to-delete by driving a
 * shown table with synthetic wheel and mouse events. Each test fills the table from a small data
 * source that is also its delegate, so the test can read back which cells were made, shown and
 * selected. The helpers in the anonymous namespace count cell widgets and compare the geometry of
 * every row, header and the delete button with what rectForRowAtIndexPath and contentOffset
 * predict, whether the table is shown or hidden. The last test compares the pixels on screen after
 * step-by-step scrolling with a fresh render of the same offset.
 */
#include "TableViewTestSupport.h"

#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QWheelEvent>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Counts every cell widget alive under the viewport, pooled hidden ones included, so it measures
// how many cells have ever been kept rather than how many are on screen.
int cellWidgets(const TableView &table)
{
    return int(table.viewport()->findChildren<TableViewCell *>().size());
}

// Cell widgets on screen: those of visible rows only; pooled ones are hidden.
int shownCellWidgets(const TableView &table)
{
    const auto cells = table.viewport()->findChildren<TableViewCell *>();
    return int(std::count_if(cells.begin(), cells.end(), [](TableViewCell *cell) { return cell->isVisible(); }));
}

// Sends a vertical wheel event at a point in the viewport; 120 units per notch, and a positive
// count scrolls toward the top, a negative one toward the end.
void wheel(TableView &table, int notches)
{
    const QPoint at(160, 300);
    QWheelEvent event(at, table.viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(table.viewport(), &event);
}

// Two sections with a header each and rows of two heights.
struct Sectioned : TableViewDataSource, TableViewDelegate
{
    // Cells are made fresh for each row with no reuse, since this layout test only reads
    // positions.
    int numberOfSectionsInTableView(TableView *) override { return 2; }
    int tableView_numberOfRowsInSection(TableView *, int section) override { return section == 0 ? 2 : 3; }
    TableViewCell *tableView_cellForRowAtIndexPath(TableView *, const IndexPath &) override
    {
        return new TableViewCell;
    }
    int tableView_heightForRowAtIndexPath(TableView *, const IndexPath &indexPath) override
    {
        // Section 0 rows are 50 tall and section 1 rows 30, so with 20-pixel headers the content
        // is 20 + 2*50 + 20 + 3*30 = 230.
        return indexPath.section == 0 ? 50 : 30;
    }
    int tableView_heightForHeaderInSection(TableView *, int) override { return 20; }
    QWidget *tableView_viewForHeaderInSection(TableView *, int section) override
    {
        auto *label = new QLabel(QString("section %1").arg(section));
        return label;
    }
};

// Two sections of 30 rows, each with a header, in two row heights; row 3 of each can be deleted.
struct LongSectioned : NumberedRows
{
    LongSectioned() : NumberedRows(30) {}
    int numberOfSectionsInTableView(TableView *) override { return 2; }
    bool tableView_canEditRowAtIndexPath(TableView *, const IndexPath &indexPath) override
    {
        return indexPath.row == 3;
    }
    int tableView_heightForRowAtIndexPath(TableView *, const IndexPath &indexPath) override
    {
        // Odd rows are 60 and even rows 44, so each section of 30 rows is 15*44 + 15*60 = 1560
        // tall, plus its 24-pixel header.
        return indexPath.row % 2 ? 60 : 44;
    }
    int tableView_heightForHeaderInSection(TableView *, int) override { return 24; }
    QWidget *tableView_viewForHeaderInSection(TableView *, int section) override
    {
        auto *header = new QLabel(QString("section %1").arg(section));
        header->setAutoFillBackground(true);
        return header;
    }
};

// Returns the table header.
QWidget *showLongSectioned(TableView &table, LongSectioned &content)
{
    auto *header = new QLabel("table header");
    // The 80-pixel table header sits above section 0, so section 0's header starts at content y
    // 80.
    header->resize(320, 80);
    table.setTableHeaderView(header);
    showTable(table, content);
    return header;
}

// Every row, header and the delete button where they belong at the table's offset, shown or not.
void expectEverythingInPlace(const TableView &table, const QWidget *tableHeader, const std::string &when)
{
    // Positions are compared in viewport coordinates: a content-space y maps to y minus the
    // offset.
    const int offset = table.contentOffset();
    EXPECT_EQ(tableHeader->geometry(), QRect(0, -offset, 320, 80)) << when;
    // Only the section headers' labels match the pattern, not the table header; the section number
    // is read from the label's last character, which holds because both section numbers are single
    // digits.
    for (QLabel *header : table.viewport()->findChildren<QLabel *>(QRegularExpression("^section"))) {
        const int section = header->text().back().digitValue();
        // A section header ends where its first row begins.
        const int top = table.rectForRowAtIndexPath({section, 0}).y() - header->height();
        EXPECT_EQ(header->geometry(), QRect(0, top - offset, 320, 24)) << when << " section " << section;
    }
    // The part of the content in view, in content coordinates; a row must have a cell exactly when
    // it intersects this rectangle.
    const QRect view(0, offset, 320, table.viewport()->height());
    const auto cells = table.viewport()->findChildren<TableViewCell *>();
    int shown = 0;
    for (int section = 0; section < table.numberOfSections(); ++section) {
        for (int row = 0; row < table.numberOfRowsInSection(section); ++row) {
            const QRect rect = table.rectForRowAtIndexPath({section, row});
            TableViewCell *cell = table.cellForRowAtIndexPath({section, row});
            if (!rect.intersects(view)) {
                EXPECT_EQ(cell, nullptr) << when << " row " << row;
                continue;
            }
            ++shown;
            ASSERT_NE(cell, nullptr) << when << " row " << row;
            // The swiped row's cell is shifted left by the delete button's width to uncover the
            // button.
            const int x = table.swipedRow() == IndexPath{section, row} ? -table.deleteButton()->width() : 0;
            EXPECT_EQ(cell->geometry(), rect.translated(x, -offset)) << when << " row " << row;
        }
    }
    // isHidden rather than isVisible is used so the count still works while the whole table is
    // hidden, when isVisible is false for every cell.
    EXPECT_EQ(std::count_if(cells.begin(), cells.end(), [](TableViewCell *cell) { return !cell->isHidden(); }), shown)
        << when;
    if (table.swipedRow()) {
        const QRect row = table.rectForRowAtIndexPath(*table.swipedRow()).translated(0, -offset);
        const int width = table.deleteButton()->width();
        // The delete button is flush with the viewport's right edge and takes the swiped row's top
        // and height.
        EXPECT_EQ(table.deleteButton()->geometry(), QRect(320 - width, row.y(), width, row.height())) << when;
    }
}

} // namespace

TEST(TableView, TenThousandRowsKeepAConstantNumberOfCellWidgetsWhileScrolling)
{
    NumberedRows rows(10000);
    TableView table;
    showTable(table, rows);
    const int initial = cellWidgets(table);
    // 568 / 44 is about 12.9, so 12 full rows plus a partly shown 13th.
    EXPECT_EQ(initial, 13); // 568 / 44 rows, the last one partly shown

    for (int i = 0; i < 40; ++i) {
        wheel(table, -5);
        dragOn(table.viewport(), {160, 500}, {160, 100});
        // One extra cell is allowed for the moment when a row enters at one edge before another
        // leaves at the other.
        EXPECT_LE(cellWidgets(table), initial + 1);
        EXPECT_EQ(shownCellWidgets(table), table.visibleCells().size());
    }
    table.setContentOffset(table.maximumContentOffset());
    EXPECT_LE(cellWidgets(table), initial + 1);
    EXPECT_LE(rows.cellsMade, initial + 1);
    EXPECT_EQ(rowText(table, 9999), "9999");
    EXPECT_EQ(rows.displayed.last(), 9999); // each row is announced, filled, as it comes into view
    // The largest offset puts the last row's bottom on the viewport's bottom: 440000 - 568 =
    // 439432.
    EXPECT_EQ(table.contentOffset(), 10000 * 44 - 568);
    for (TableViewCell *cell : table.visibleCells())
        EXPECT_TRUE(cell->isVisible());

    // Fewer rows fit: the cells no longer needed go to the pool, hidden.
    table.resize(320, 200);
    // 200 / 44 is about 4.5, so four full rows and a partial one.
    EXPECT_EQ(table.visibleCells().size(), 5);
    EXPECT_EQ(shownCellWidgets(table), 5);
}

TEST(TableView, WheelAndDragStopAtTheEnds)
{
    NumberedRows rows(20);
    TableView table;
    showTable(table, rows);

    // Three notches up at offset 0 would go past the top, so the offset stays 0.
    wheel(table, 3);
    EXPECT_EQ(table.contentOffset(), 0);
    dragOn(table.viewport(), {160, 400}, {160, 300});
    // Dragging the finger up 100 pixels moves the content up by the same amount; row 2 (88 to 132)
    // is then still in view.
    EXPECT_EQ(table.contentOffset(), 100);
    EXPECT_EQ(rowText(table, 2), "2");
    wheel(table, -100);
    // A hundred notches down overshoots the end and is clamped to 20*44 - 568 = 312.
    EXPECT_EQ(table.contentOffset(), 20 * 44 - 568);
    dragOn(table.viewport(), {160, 500}, {160, 100});
    EXPECT_EQ(table.contentOffset(), 20 * 44 - 568);

    // Pulled past the top, the content comes back once let go.
    table.setContentOffset(0);
    dragOn(table.viewport(), {160, 100}, {160, 200});
    // Polls for up to two seconds because the return to 0 happens over time after the release, not
    // at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return table.contentOffset() == 0; }, 2000));
}

TEST(TableView, TableThatDoesNotScrollStillTakesTaps)
{
    NumberedRows rows(30);
    TableView table;
    table.setScrollEnabled(false);
    showTable(table, rows);
    wheel(table, -3);
    dragOn(table.viewport(), {160, 400}, {160, 100});
    EXPECT_EQ(table.contentOffset(), 0);
    // y 10 falls in row 0 (0 to 44), so a tap still selects even with scrolling off.
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, {100, 10});
    EXPECT_EQ(rows.selected, QList<IndexPath>({{0, 0}}));
}

TEST(TableView, SectionsHeadersAndRowHeightsPlaceRows)
{
    Sectioned content;
    TableView table;
    table.resize(320, 568);
    table.setDataSource(&content);
    table.setDelegate(&content);
    table.show();

    EXPECT_EQ(table.contentHeight(), 20 + 100 + 20 + 90);
    EXPECT_EQ(table.rectForRowAtIndexPath({1, 2}), QRect(0, 20 + 100 + 20 + 60, 320, 30));
    // Points at y 25 and 75 fall in the two 50-tall rows below the 20-pixel header; 130 lies in
    // the second header (120 to 140); 171 is in section 1 row 1 (170 to 200).
    EXPECT_EQ(table.indexPathForRowAtPoint({10, 25}), (IndexPath{0, 0}));
    EXPECT_EQ(table.indexPathForRowAtPoint({10, 75}), (IndexPath{0, 1}));
    EXPECT_EQ(table.indexPathForRowAtPoint({10, 130}), std::nullopt); // the second header
    EXPECT_EQ(table.indexPathForRowAtPoint({10, 171}), (IndexPath{1, 1}));
    // Direct children only, so labels inside cells are not counted; the two labels left are the
    // section headers.
    const auto headers = table.viewport()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(headers.size(), 2);
    EXPECT_EQ(headers[1]->geometry(), QRect(0, 120, 320, 20));
    EXPECT_EQ(table.cellForRowAtIndexPath({1, 0})->geometry(), QRect(0, 140, 320, 30));
}

TEST(TableView, TapSelectsTheRowAndTellsTheDelegateOnce)
{
    NumberedRows rows(30);
    TableView table;
    showTable(table, rows);

    // y 98 falls in row 2 (88 to 132).
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, {100, 44 * 2 + 10});
    ASSERT_EQ(rows.selected, QList<IndexPath>({{0, 2}}));
    EXPECT_EQ(table.indexPathForSelectedRow(), (IndexPath{0, 2}));
    EXPECT_TRUE(table.cellForRowAtIndexPath({0, 2})->isSelected());

    // Tapping row 4 (y 186) moves the selection: the previous row's cell loses its highlight.
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, {100, 44 * 4 + 10});
    EXPECT_FALSE(table.cellForRowAtIndexPath({0, 2})->isSelected());
    EXPECT_TRUE(table.cellForRowAtIndexPath({0, 4})->isSelected());

    table.deselectRowAtIndexPath({0, 4}, true);
    EXPECT_FALSE(table.indexPathForSelectedRow().has_value());
    EXPECT_FALSE(table.cellForRowAtIndexPath({0, 4})->isSelected());

    // A drag is no tap, and a reused cell does not carry a selection to another row.
    dragOn(table.viewport(), {100, 300}, {100, 200});
    // The drag adds no selection to the two made by taps.
    EXPECT_EQ(rows.selected.size(), 2);
    table.selectRowAtIndexPath({0, 3});
    // Offset 880 brings row 20 to the top, so every visible cell is a reused one; none may show
    // row 3's selection.
    table.setContentOffset(44 * 20);
    for (TableViewCell *cell : table.visibleCells())
        EXPECT_FALSE(cell->isSelected());
}

TEST(TableView, SwipeLeftRevealsDeleteAndItsPressCommitsTheDelete)
{
    NumberedRows rows(5);
    rows.editable = true;
    TableView table;
    showTable(table, rows);

    // y 64 falls in row 1 (44 to 88); the drag then moves 100 pixels left.
    const int y = 44 + 20;
    dragOn(table.viewport(), {300, y}, {200, y});
    ASSERT_EQ(table.swipedRow(), (IndexPath{0, 1}));
    ASSERT_TRUE(table.deleteButton()->isVisible());
    EXPECT_EQ(table.deleteButton()->text(), "删除");
    EXPECT_EQ(table.cellForRowAtIndexPath({0, 1})->x(), -table.deleteButton()->width());

    QTest::mouseClick(table.deleteButton(), Qt::LeftButton);
    // The delete goes through the delegate's commit, which removes the row from the list; the
    // table then shows the rows below moved up one place.
    EXPECT_EQ(rows.rows, QStringList({"0", "2", "3", "4"}));
    EXPECT_FALSE(table.deleteButton()->isVisible());
    EXPECT_EQ(rowText(table, 1), "2");
    EXPECT_EQ(table.cellForRowAtIndexPath({0, 1})->x(), 0);
    // Only four rows are left, so index 4 has no cell.
    EXPECT_EQ(table.cellForRowAtIndexPath({0, 4}), nullptr);
    EXPECT_TRUE(rows.selected.isEmpty());
}

TEST(TableView, TouchElsewhereHidesTheDeleteButtonWithoutSelectingOrDeleting)
{
    NumberedRows rows(5);
    rows.editable = true;
    TableView table;
    showTable(table, rows);

    dragOn(table.viewport(), {300, 20}, {200, 20});
    ASSERT_TRUE(table.swipedRow().has_value());
    // y 142 is in row 3; this tap only closes the swipe, so nothing is selected or deleted.
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, {100, 44 * 3 + 10});
    EXPECT_FALSE(table.swipedRow().has_value());
    EXPECT_FALSE(table.deleteButton()->isVisible());
    EXPECT_EQ(table.cellForRowAtIndexPath({0, 0})->x(), 0);
    EXPECT_TRUE(rows.selected.isEmpty());
    EXPECT_EQ(rows.rows.size(), 5);
}

TEST(TableView, ShortSwipesAndRowsThatCannotBeEditedOfferNoDelete)
{
    struct Case
    {
        bool editable;
        int distance;
    };
    // A long swipe on a row that cannot be edited, and a 20-pixel swipe on one that can; neither
    // may open the delete button.
    for (const Case &c : {Case{false, 150}, Case{true, 20}}) {
        NumberedRows rows(5);
        rows.editable = c.editable;
        TableView table;
        showTable(table, rows);
        dragOn(table.viewport(), {300, 20}, {300 - c.distance, 20});
        EXPECT_FALSE(table.swipedRow().has_value()) << c.editable;
        EXPECT_EQ(table.cellForRowAtIndexPath({0, 0})->x(), 0) << c.editable;
    }
}

TEST(TableView, CellTextIsShownAsPlainText)
{
    NumberedRows rows(1);
    // Markup with a bold tag and an image tag that must appear as literal characters, not be
    // interpreted.
    rows.rows = QStringList({"<b>张三</b><img src='file:///etc/passwd'>"});
    TableView table;
    showTable(table, rows);
    QLabel *label = table.cellForRowAtIndexPath({0, 0})->textLabel();
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(label->text(), rows.rows.first());
}

TEST(TableView, HandSizedHeaderAndEmptyFooterTakeTheirRoom)
{
    NumberedRows rows(2);
    TableView table;
    auto *header = new QWidget;
    header->resize(320, 100);
    table.setTableHeaderView(header);
    // The footer is a bare widget with no size, so it adds nothing: the content is just 100 + 2*44
    // = 188.
    table.setTableFooterView(new QWidget);
    showTable(table, rows);
    EXPECT_EQ(table.contentHeight(), 100 + 2 * 44);
    EXPECT_EQ(table.cellForRowAtIndexPath({0, 0})->y(), 100);
}

TEST(TableView, ReloadAsksAgainAndClearsTheSelection)
{
    NumberedRows rows(3);
    TableView table;
    showTable(table, rows);
    table.selectRowAtIndexPath({0, 1});
    rows.rows = QStringList({"a", "b"});
    table.reloadData();
    EXPECT_EQ(rowText(table, 0), "a");
    EXPECT_EQ(rowText(table, 1), "b");
    EXPECT_EQ(table.cellForRowAtIndexPath({0, 2}), nullptr);
    EXPECT_EQ(shownCellWidgets(table), 2);
    EXPECT_FALSE(table.indexPathForSelectedRow().has_value());
    // Two rows of 44 after the reload.
    EXPECT_EQ(table.contentHeight(), 88);
}

TEST(TableView, RowsHeadersAndTheDeleteButtonFollowTheContentShownOrHidden)
{
    LongSectioned content;
    TableView table;
    const QWidget *tableHeader = showLongSectioned(table, content);
    // Lands at y 280, inside row 3, which spans 252 to 312 (80 + 24 + 44 + 60 + 44 = 252, then 60
    // tall).
    const int swipeY = 80 + 24 + 3 * 52 + 20; // in row 3
    dragOn(table.viewport(), {300, swipeY}, {200, swipeY});
    ASSERT_EQ(table.swipedRow(), (IndexPath{0, 3}));
    expectEverythingInPlace(table, tableHeader, "swiped");

    struct Step
    {
        int offset;
        bool shown;
    };
    // The offsets mix small and large moves, a negative offset, moves back over ground already
    // covered and a jump near the end; on hidden steps the offset is changed while the table is
    // hidden, and the layout must still match.
    for (const Step &step : {Step{30, true}, Step{-50, true}, Step{700, true}, Step{730, false}, Step{1400, false},
                             Step{1200, true}, Step{1190, false}, Step{0, false}, Step{2000, true}}) {
        table.setVisible(step.shown);
        table.setContentOffset(step.offset);
        expectEverythingInPlace(table, tableHeader,
                                "at " + std::to_string(step.offset) + (step.shown ? " shown" : " hidden"));
        // Shows the table again so each step starts from a shown table before setVisible applies
        // that step's state.
        table.show();
    }
}

// The viewport copies what stays in view when it scrolls and paints only what comes in: what
// is on screen after many steps must be what a fresh paint at that offset gives.
TEST(TableView, ScrolledStepByStepTheScreenShowsWhatAFreshPaintShows)
{
    LongSectioned content;
    TableView table;
    showLongSectioned(table, content);
    // The screen is grabbed directly, so the window must be exposed before any of its pixels can
    // be read.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));
    // A selected row puts a highlighted band into the picture, so moved pixels that land in the
    // wrong place would show.
    table.selectRowAtIndexPath({0, 5});
    const auto onScreen = [&] {
        QCoreApplication::processEvents();
        // Grabbing from the screen reads what the scroll copies actually left behind; grab() below
        // renders the widget anew; both are converted to one format so only the pixels are
        // compared.
        return table.screen()->grabWindow(table.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    };
    const auto freshPaint = [&] { return table.grab().toImage().convertToFormat(QImage::Format_RGB32); };

    for (int offset : {-60, 0, 7, 44, 301, 1290, 1291, 2111}) {
        for (int step = 0; step < 12; ++step) {
            // Each step covers a third of the remaining distance with integer division, which can
            // stall short of the target: going from 0 to 7 gives 2, 3, 4, 5 and then 5 forever,
            // hence the final setContentOffset.
            table.setContentOffset(table.contentOffset() + (offset - table.contentOffset()) / 3);
            onScreen();
        }
        table.setContentOffset(offset);
        EXPECT_EQ(onScreen(), freshPaint()) << "at " << offset;
    }
}
