#pragma once

#include "core/ui/CommonViewController.h"
#include "core/ui/RowEntryAnimation.h"
#include "core/ui/TTRefreshTableViewDelegate.h"
#include "core/wire/OrderModel.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <QList>
#include <QPointer>

#include "core/api/OrderDto.h"
class TTRefreshTableView;

// "我的订单": the user's orders ten a page, with pull-to-refresh and load-more; a tap opens
// an order's detail. Set up with a new order and the jump flag, it opens that order's detail
// once. With a fixed list (the orders of one carpool) it shows just those, without paging.
//
// Only the reply to the latest page request is taken: a page asked for before a refresh never
// lands in the refreshed list.
class OrderListViewController : public CommonViewController,
                                public TableViewDataSource,
                                public TableViewDelegate,
                                public TTRefreshTableViewDelegate
{
    Q_OBJECT
public:
    explicit OrderListViewController(QObject *parent = nullptr);

    void viewDidLoad() override;

    // Fixed-list mode with these orders; before the view loads.
    void setOrderList(const QList<OrderModel> &orders);
    bool isFromCarPool() const { return m_isFromCarPool; }
    void setIsFromCarPool(bool fromCarPool) { m_isFromCarPool = fromCarPool; }
    bool isJump() const { return m_isJump; }
    void setIsJump(bool jump) { m_isJump = jump; }
    const OrderModel &callOrder() const { return m_callOrder; }
    void setCallOrder(const OrderModel &order) { m_callOrder = order; }

    void didPullToRefreshing() override;
    void didInfiniteScrolling() override;
    void modelDidFinishLoad(TTModel *model) override;
    void model_didFailLoadWithError(TTModel *model, const TTError &error) override;

    int tableView_numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *tableView_cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    void tableView_willDisplayCell_forRowAtIndexPath(TableView *tableView, TableViewCell *cell,
                                                     const IndexPath &indexPath) override;
    void tableView_didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

    TTRefreshTableView *refreshTableView() const { return m_refreshTableView; }
    const QList<OrderModel> &orderListArray() const { return m_orderListArray; }
    quint64 pageNum() const { return m_pageNum; }

private:
    void loadPage(quint64 page);
    void openDetail(const OrderModel &order);

    TTRefreshTableView *m_refreshTableView = nullptr;
    // The service object of the latest page request.
    QPointer<OrderDto> m_orderDto;
    quint64 m_pageNum = 0;
    QList<OrderModel> m_orderListArray;
    RowEntryAnimation m_rowEntry{0.03};
    bool m_isJump = false;
    bool m_isFromCarPool = false;
    OrderModel m_callOrder;
};
