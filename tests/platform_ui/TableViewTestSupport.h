/*
 * Support for the TableView tests: a drag made of mouse events, a single-section data source and
 * delegate that records what the table asked of it and did, and helpers that put a table on screen
 * and read a row's text. NumberedRows owns the row strings; its commit removes a row from the list
 * and then tells the table to delete it, and its counters let tests check cell reuse, the display
 * callback and selection.
 */
#pragma once

#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

#include <QStringList>
#include <QTest>
#include <functional>

// A finger drag made of mouse events: press, a few moves, release.
inline void dragOn(QWidget *widget, QPoint from, QPoint to, int steps = 6)
{
    QTest::mousePress(widget, Qt::LeftButton, {}, from);
    for (int i = 1; i <= steps; ++i)
        QTest::mouseMove(widget, from + (to - from) * i / steps);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, to);
}

// A single-section list of numbered rows whose cells are reused by one identifier.
struct NumberedRows : TableViewDataSource, TableViewDelegate
{
    QStringList rows;
    // Counts only cells built because the reuse pool was empty, so it shows how many cell widgets
    // reuse needed in all.
    int cellsMade = 0;
    bool editable = false;
    QList<IndexPath> selected;
    // Rows announced to willDisplayCell whose cell already held that row's text, so the list shows
    // a cell is filled before it is announced.
    QList<int> displayed;

    explicit NumberedRows(int count)
    {
        for (int i = 0; i < count; ++i)
            rows.append(QString::number(i));
    }

    int tableView_numberOfRowsInSection(TableView *, int) override { return int(rows.size()); }
    TableViewCell *tableView_cellForRowAtIndexPath(TableView *table, const IndexPath &indexPath) override
    {
        TableViewCell *cell = table->dequeueReusableCellWithIdentifier("Row");
        if (!cell) {
            cell = new TableViewCell("Row");
            ++cellsMade;
        }
        // A reused cell still holds an earlier row's text, so the text is set on every call, not
        // just for new cells.
        cell->textLabel()->setText(rows.at(indexPath.row));
        return cell;
    }
    bool tableView_canEditRowAtIndexPath(TableView *, const IndexPath &) override { return editable; }
    void tableView_commitEditingStyle_forRowAtIndexPath(TableView *table, TableViewCellEditingStyle style,
                                                        const IndexPath &indexPath) override
    {
        if (style != TableViewCellEditingStyle::Delete)
            return;
        // The list loses the row before the table is told, so the list already has the new count
        // when the table goes on.
        rows.removeAt(indexPath.row);
        table->deleteRowsAtIndexPaths({indexPath});
    }
    void tableView_willDisplayCell_forRowAtIndexPath(TableView *, TableViewCell *cell,
                                                     const IndexPath &indexPath) override
    {
        if (cell->textLabel()->text() == rows.at(indexPath.row))
            displayed.append(indexPath.row);
    }
    void tableView_didSelectRowAtIndexPath(TableView *, const IndexPath &indexPath) override
    {
        selected.append(indexPath);
    }
};

// A shown 320 by 568 table over the given rows.
inline void showTable(TableView &table, NumberedRows &rows)
{
    table.resize(320, 568);
    table.setDataSource(&rows);
    table.setDelegate(&rows);
    table.show();
    // The reload comes after show, once the 320 by 568 size is in place.
    table.reloadData();
}

// A shown table of five editable numbered rows over the whole of `host`; the rows live as long
// as the table.
inline TableView *editableRowsOver(QWidget *host)
{
    auto *rows = new NumberedRows(5);
    rows->editable = true;
    auto *table = new TableView(host);
    // The rows are deleted when the table is destroyed, which ties their lifetime to the table's;
    // the table itself is a child of host.
    QObject::connect(table, &QObject::destroyed, [rows] { delete rows; });
    table->setGeometry(host->rect());
    table->setDataSource(rows);
    table->setDelegate(rows);
    table->show();
    table->reloadData();
    return table;
}

inline QString rowText(const TableView &table, int row)
{
    TableViewCell *cell = table.cellForRowAtIndexPath({0, row});
    // A row with no cell, such as one out of view, gives an empty string.
    return cell ? cell->textLabel()->text() : QString();
}
