/*
 * Creates the refresh and load-more controls as children of the table, passes each of their
 * requests on to the delegate, and gives the refresh control one title per state.
 */
#include "core/ui/TTRefreshTableView.h"

#include "platform/ui/LoadMoreControl.h"
#include "platform/ui/RefreshControl.h"

TTRefreshTableView::TTRefreshTableView(QWidget *parent) : TableView(parent)
{
    initialization();
}

TTRefreshTableView::TTRefreshTableView(const QRect &frame, QWidget *parent) : TableView(parent)
{
    setGeometry(frame);
    initialization();
}

void TTRefreshTableView::initialization()
{
    m_pullToRefresh = new RefreshControl(this);
    m_loadMore = new LoadMoreControl(this);
    setUpListener();
    setUpLabel();
}

void TTRefreshTableView::setUpListener()
{
    // With no delegate set, the request is dropped.
    connect(m_pullToRefresh, &RefreshControl::refreshRequested, this, [this] {
        if (m_refreshDelegate)
            m_refreshDelegate->didPullToRefreshing();
    });
    connect(m_loadMore, &LoadMoreControl::loadMoreRequested, this, [this] {
        if (m_refreshDelegate)
            m_refreshDelegate->didInfiniteScrolling();
    });
}

void TTRefreshTableView::setUpLabel()
{
    // This call passes no state; the next two title the triggered and refreshing states.
    m_pullToRefresh->setTitle(QStringLiteral("下拉刷新"));
    m_pullToRefresh->setTitle(QStringLiteral("松开刷新"), RefreshControl::State::Triggered);
    m_pullToRefresh->setTitle(QStringLiteral("正在加载"), RefreshControl::State::Refreshing);
}
