#pragma once

#include "platform/ui/IndexPath.h"

class QWidget;
class TableView;
class TableViewCell;

// How a TableView lays out its rows and whom it tells about taps. Every callback is optional.
class TableViewDelegate
{
public:
    virtual ~TableViewDelegate() = default;
    // A negative answer means the table's own rowHeight().
    virtual int tableView_heightForRowAtIndexPath(TableView *, const IndexPath &) { return -1; }
    // A section shows a header only when its height is above 0; the table takes ownership of
    // the view and deletes it when a later reload no longer returns it.
    virtual int tableView_heightForHeaderInSection(TableView *, int) { return 0; }
    virtual QWidget *tableView_viewForHeaderInSection(TableView *, int) { return nullptr; }
    virtual void tableView_willDisplayCell_forRowAtIndexPath(TableView *, TableViewCell *, const IndexPath &) {}
    virtual void tableView_didSelectRowAtIndexPath(TableView *, const IndexPath &) {}
};
