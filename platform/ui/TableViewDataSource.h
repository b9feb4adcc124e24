#pragma once

#include "platform/ui/IndexPath.h"

class TableView;
class TableViewCell;

enum class TableViewCellEditingStyle { None, Delete };

// What a TableView asks for its content. Cells are handed over to the table, which shows
// them and keeps them for reuse.
class TableViewDataSource
{
public:
    virtual ~TableViewDataSource() = default;
    virtual int numberOfSectionsInTableView(TableView *) { return 1; }
    virtual int tableView_numberOfRowsInSection(TableView *tableView, int section) = 0;
    virtual TableViewCell *tableView_cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) = 0;
    // Rows that answer yes offer the delete button on a leftward swipe.
    virtual bool tableView_canEditRowAtIndexPath(TableView *, const IndexPath &) { return false; }
    virtual void tableView_commitEditingStyle_forRowAtIndexPath(TableView *, TableViewCellEditingStyle,
                                                                const IndexPath &)
    {}
};
