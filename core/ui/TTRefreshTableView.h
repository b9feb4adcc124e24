#pragma once

#include "core/ui/TTRefreshTableViewDelegate.h"
#include "platform/ui/TableView.h"

class LoadMoreControl;
class RefreshControl;

// The table of the paged lists: pull-to-refresh above the rows and load-more below them,
// each reported to the delegate once per trigger. The owner stops the controls itself
// (endRefreshing, endLoading) and switches load-more on or off (setActive).
class TTRefreshTableView : public TableView
{
    Q_OBJECT
public:
    explicit TTRefreshTableView(QWidget *parent = nullptr);
    explicit TTRefreshTableView(const QRect &frame, QWidget *parent = nullptr);

    // Not owned: the delegate is the screen that owns the table.
    void setRefreshTableViewDelegate(TTRefreshTableViewDelegate *delegate) { m_refreshDelegate = delegate; }

    RefreshControl *pullToRefreshControl() const { return m_pullToRefresh; }
    LoadMoreControl *loadMoreControl() const { return m_loadMore; }

private:
    void initialization();
    void setUpListener();
    void setUpLabel();

    TTRefreshTableViewDelegate *m_refreshDelegate = nullptr;
    RefreshControl *m_pullToRefresh = nullptr;
    LoadMoreControl *m_loadMore = nullptr;
};
