// A table of 10,000 rows scrolled one row at a time, each step painted: the platform's table
// view (cell widgets, reused) against Qt's QListView on a QStringListModel of the same rows.
#include "BenchReport.h"
#include "PairedRun.h"

#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

#include <QCoreApplication>
#include <QListView>
#include <QScrollBar>
#include <QStringListModel>
#include <QStyledItemDelegate>
#include <iostream>

namespace {

constexpr int rowCount = 10000;
constexpr int rowHeight = 44;
constexpr int stepsPerRun = 200;
constexpr int repetitions = 9;

QStringList rowTexts()
{
    QStringList rows;
    for (int i = 0; i < rowCount; ++i)
        rows.append(QStringLiteral("第 %1 行").arg(i));
    return rows;
}

struct Rows : TableViewDataSource
{
    QStringList rows = rowTexts();
    int tableView_numberOfRowsInSection(TableView *, int) override { return int(rows.size()); }
    TableViewCell *tableView_cellForRowAtIndexPath(TableView *table, const IndexPath &indexPath) override
    {
        TableViewCell *cell = table->dequeueReusableCellWithIdentifier(QStringLiteral("Row"));
        if (!cell)
            cell = new TableViewCell(QStringLiteral("Row"));
        cell->textLabel()->setText(rows.at(indexPath.row));
        return cell;
    }
};

class RowHeight : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), rowHeight};
    }
};

// Qt paints nothing, repaint() included, until the platform has exposed the window: without
// this wait both sides would time only their geometry bookkeeping.
void waitUntilExposed(QWidget &window)
{
    while (!window.testAttribute(Qt::WA_Mapped))
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

void runTablePair()
{
    Rows rows;
    TableView table;
    table.setRowHeight(rowHeight);
    table.setDataSource(&rows);
    table.resize(320, 568);
    table.show();
    table.reloadData();

    QStringListModel model(rowTexts());
    QListView list;
    RowHeight delegate;
    list.setItemDelegate(&delegate);
    list.setUniformItemSizes(true);
    list.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list.setModel(&model);
    // Like the table: no frame and no scroll bars, so each side paints only its rows.
    list.setFrameShape(QFrame::NoFrame);
    list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list.resize(320, 568);
    list.show();
    waitUntilExposed(table);
    waitUntilExposed(list);

    int tableStep = 0, listStep = 0;
    const auto scrollTable = [&] {
        for (int i = 0; i < stepsPerRun; ++i) {
            table.setContentOffset(++tableStep * rowHeight % (table.maximumContentOffset() + 1));
            table.viewport()->repaint();
        }
    };
    const auto scrollList = [&] {
        QScrollBar *bar = list.verticalScrollBar();
        for (int i = 0; i < stepsPerRun; ++i) {
            bar->setValue(++listStep * rowHeight % (bar->maximum() + 1));
            list.viewport()->repaint();
        }
    };
    const PairedRun::Times times = PairedRun::alternate(repetitions, scrollTable, scrollList);
    const auto cellWidgets = table.findChildren<TableViewCell *>().size();
    std::cout << "\n10,000-row table (" << stepsPerRun << " one-row scroll steps a run, " << repetitions
              << " alternate runs, median): " << PairedRun::median(times.measured) * 1000 / stepsPerRun
              << " us vs QListView " << PairedRun::median(times.baseline) * 1000 / stepsPerRun
              << " us a step, ratio " << BenchReport::ratio(times.ratio()) << "; " << cellWidgets << " cell widgets\n";
    BenchReport::add({"10,000-row table, per scroll step (" + std::to_string(cellWidgets) + " cell widgets)",
                      BenchReport::ratio(times.ratio()), "QListView", "keep (about 1x)"});
}

const bool registered = PairedRun::add("Table_10000RowsPaired", runTablePair);

} // namespace
