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
#include <functional>
#include <iostream>

namespace {

constexpr int rowCount = 10000;
constexpr int rowHeight = 44;
constexpr int stepsPerRun = 200;
constexpr int repetitions = 15;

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

    // Each step moves one row down, then paints: the whole viewport at once (the figure that
    // counts), or as the event loop does, only what the step left to paint.
    const auto pairedSteps = [&](const std::function<void(QWidget * viewport)> &paint) {
        int tableStep = 0, listStep = 0;
        const auto scrollTable = [&] {
            for (int i = 0; i < stepsPerRun; ++i) {
                table.setContentOffset(++tableStep * rowHeight % (table.maximumContentOffset() + 1));
                paint(table.viewport());
            }
        };
        const auto scrollList = [&] {
            QScrollBar *bar = list.verticalScrollBar();
            for (int i = 0; i < stepsPerRun; ++i) {
                bar->setValue(++listStep * rowHeight % (bar->maximum() + 1));
                paint(list.viewport());
            }
        };
        return PairedRun::alternate(repetitions, scrollTable, scrollList);
    };
    const auto perStep = [](const std::vector<double> &runs) { return PairedRun::median(runs) * 1000 / stepsPerRun; };

    const PairedRun::Times times = pairedSteps([](QWidget *viewport) { viewport->repaint(); });
    const PairedRun::Times eventLoop = pairedSteps([](QWidget *) { QCoreApplication::processEvents(); });
    const auto cellWidgets = table.findChildren<TableViewCell *>().size();
    std::cout << "\n10,000-row table (" << stepsPerRun << " one-row scroll steps a run, " << repetitions
              << " alternate runs, median): " << perStep(times.measured) << " us vs QListView "
              << perStep(times.baseline) << " us a step, ratio " << BenchReport::ratio(times.ratio()) << "; "
              << cellWidgets << " cell widgets\n"
              << "  painted by the event loop instead (only what each step left to paint): "
              << perStep(eventLoop.measured) << " us vs " << perStep(eventLoop.baseline) << " us, ratio "
              << BenchReport::ratio(eventLoop.ratio()) << "\n";
    BenchReport::addRatios("10,000-row table, per scroll step (" + std::to_string(cellWidgets) + " cell widgets)",
                           times.ratios(), "QListView", "keep <= 1.0x");
}

const bool registered = PairedRun::add("Table_10000RowsPaired", runTablePair);

} // namespace
