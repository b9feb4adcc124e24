/*
 * Drives the order list screen. viewDidLoad builds the refresh table and starts a pull-to-refresh.
 * Each page is requested through a fresh OrderDto; modelDidFinishLoad replaces the list for page
 * 0, appends for later pages and reloads the table, which reads its rows from m_orderListArray. In
 * fixed-list mode, set by setOrderList, no request is made and the paging controls are hidden. A
 * failed load steps the page number back so the next load-more asks for the same page again.
 */
#include "mobility/orders/OrderListViewController.h"

#include "core/api/ApiConstants.h"
#include "core/api/OrderDto.h"
#include "core/ui/TTRefreshTableView.h"
#include "mobility/orders/OrderDetailViewController.h"
#include "mobility/orders/OrderListCell.h"
#include "platform/ui/LoadMoreControl.h"
#include "platform/ui/MainQueue.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshControl.h"

#include <QVBoxLayout>

OrderListViewController::OrderListViewController(QObject *parent) : CommonViewController(parent) {}

void OrderListViewController::setOrderList(const QList<OrderModel> &orders)
{
    m_orderListArray = orders;
    // Fixed-list mode too: viewDidLoad reads this flag to skip the menu item and hide the paging
    // controls, so it only takes effect when set before the view loads.
    m_isFromCarPool = true;
}

void OrderListViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle(QStringLiteral("我的订单"));
    if (!m_isFromCarPool)
        setLeftMenuItemBar();

    m_refreshTableView = new TTRefreshTableView(view());
    auto *layout = new QVBoxLayout(view());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_refreshTableView);
    m_refreshTableView->setRowHeight(OrderListCell::kHeight);
    m_refreshTableView->setTableFooterView(new QWidget);
    m_refreshTableView->registerCellFactory(OrderListCell::kReuseIdentifier, [] { return new OrderListCell; });
    m_refreshTableView->setDataSource(this);
    m_refreshTableView->setDelegate(this);
    m_refreshTableView->setRefreshTableViewDelegate(this);

    // The first load runs as a pull-to-refresh; load-more stays off until page 0 comes back full
    // (see modelDidFinishLoad).
    m_refreshTableView->pullToRefreshControl()->triggerRefresh();
    m_refreshTableView->loadMoreControl()->setActive(false);
    if (m_isFromCarPool) {
        // In fixed-list mode the refresh just triggered is ended at once, since
        // didPullToRefreshing returns without asking for anything.
        m_refreshTableView->pullToRefreshControl()->endRefreshing();
        m_refreshTableView->pullToRefreshControl()->hide();
        m_refreshTableView->loadMoreControl()->hide();
    }

    // The push waits for the list to be in its stack: it may be loading as the stack's root.
    if (m_isJump)
        MainQueue::async(this, [this, order = m_callOrder] { openDetail(order); });
    // Cleared so the detail opens only once; the queued lambda already holds its own copy of
    // m_callOrder.
    m_isJump = false;
}

void OrderListViewController::didPullToRefreshing()
{
    if (m_isFromCarPool)
        return;
    // A page still loading below is dropped: the list starts again.
    m_refreshTableView->loadMoreControl()->endLoading();
    // Page 0 is what tells modelDidFinishLoad to replace the list rather than append to it.
    m_pageNum = 0;
    loadPage(m_pageNum);
}

void OrderListViewController::didInfiniteScrolling()
{
    if (m_isFromCarPool)
        return;
    // While page 0 is on its way there is no next page to ask for yet.
    if (m_refreshTableView->pullToRefreshControl()->state() == RefreshControl::State::Refreshing) {
        m_refreshTableView->loadMoreControl()->endLoading();
        return;
    }
    // The page number moves forward before the request; model_didFailLoadWithError moves it back
    // if that page fails.
    ++m_pageNum;
    loadPage(m_pageNum);
}

void OrderListViewController::loadPage(quint64 page)
{
    // Even if the old object still replies before it is deleted, modelDidFinishLoad ignores any
    // model but the current m_orderDto, so only the latest request lands.
    if (m_orderDto)
        m_orderDto->deleteLater();
    m_orderDto = new OrderDto(this);
    m_orderDto->addDelegate(this);
    m_orderDto->loadOrderList(uint(page));
}

void OrderListViewController::modelDidFinishLoad(TTModel *model)
{
    // Replies to other requests of the same object (other tags) are ignored too.
    if (model != m_orderDto || m_orderDto->TAG() != OrderDto::Tag::loadOrderList)
        return;
    const QList<OrderModel> &orders = m_orderDto->orderListResponseModel.retData.orders;
    // loadPage is always called with m_pageNum, so this is the page the reply belongs to.
    if (m_pageNum == 0) {
        m_refreshTableView->pullToRefreshControl()->endRefreshing();
        m_orderListArray = orders;
        // A first page holding at least pageSize orders suggests that more follow; a shorter one
        // leaves load-more off.
        if (m_orderListArray.size() >= qsizetype(ApiConstants::pageSize))
            m_refreshTableView->loadMoreControl()->setActive(true);
    } else {
        m_refreshTableView->loadMoreControl()->endLoading();
        m_orderListArray.append(orders);
    }
    m_refreshTableView->reloadData();
}

void OrderListViewController::model_didFailLoadWithError(TTModel *model, const TTError &error)
{
    if (model != m_orderDto)
        return;
    // The failed page is asked for again by the next load-more.
    if (m_pageNum > 0)
        --m_pageNum;
    // Both controls are ended because either kind of load may be the one that failed.
    m_refreshTableView->pullToRefreshControl()->endRefreshing();
    m_refreshTableView->loadMoreControl()->endLoading();
    showErrorWithMessage(failureMessageForErrorCode(error.code));
}

int OrderListViewController::tableView_numberOfRowsInSection(TableView *, int)
{
    return int(m_orderListArray.size());
}

TableViewCell *OrderListViewController::tableView_cellForRowAtIndexPath(TableView *tableView,
                                                                        const IndexPath &indexPath)
{
    auto *cell =
        static_cast<OrderListCell *>(tableView->dequeueReusableCellWithIdentifier(OrderListCell::kReuseIdentifier));
    // The row count comes from m_orderListArray.size(), so indexPath.row stays within the list.
    cell->setOrderModel(m_orderListArray.at(indexPath.row));
    return cell;
}

void OrderListViewController::tableView_willDisplayCell_forRowAtIndexPath(TableView *, TableViewCell *cell,
                                                                          const IndexPath &indexPath)
{
    // Each row is handed to the entry animation with its index as it comes into view.
    m_rowEntry.willDisplay(cell, indexPath.row);
}

void OrderListViewController::tableView_didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    // Deselected with animation so the highlight does not linger after returning from the detail.
    tableView->deselectRowAtIndexPath(indexPath, true);
    openDetail(m_orderListArray.at(indexPath.row));
}

void OrderListViewController::openDetail(const OrderModel &order)
{
    // A new detail screen for each call, whether it comes from a tap or from the one-time jump in
    // viewDidLoad.
    auto *detail = new OrderDetailViewController;
    detail->setOrderModel(order);
    navigationController()->pushViewController(detail, true);
}
