#pragma once

// What a TTRefreshTableView reports: a pull to reload, and the end of the rows reached.
class TTRefreshTableViewDelegate
{
public:
    virtual ~TTRefreshTableViewDelegate() = default;
    virtual void didPullToRefreshing() = 0;
    virtual void didInfiniteScrolling() = 0;
};
