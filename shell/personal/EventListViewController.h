#pragma once

#include "core/ui/CommonViewController.h"
#include "core/ui/TTRefreshTableViewDelegate.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

class EventDto;
class TTRefreshTableView;

// "迎春专题": the company's activities as a column of banner pictures, loaded by a pull (one
// starts when the screen loads); a tap opens the activity's page. The drawer's activity row.
class EventListViewController : public CommonViewController,
                                public TableViewDataSource,
                                public TableViewDelegate,
                                public TTRefreshTableViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = 150;
    // Finds a row's picture view again.
    static constexpr int kPictureTag = 100;

    explicit EventListViewController(QObject *parent = nullptr);

    void viewDidLoad() override;

    int tableView_numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *tableView_cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    int tableView_heightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    void tableView_didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

    void didPullToRefreshing() override;
    // Load-more is switched off: the server sends every activity at once.
    void didInfiniteScrolling() override {}

    void modelDidFinishLoad(TTModel *model) override;
    void model_didFailLoadWithError(TTModel *model, const TTError &error) override;

    TTRefreshTableView *mTableView() const { return m_tableView; }
    EventDto *mEventDto() const { return m_eventDto; }

private:
    TTRefreshTableView *m_tableView = nullptr;
    EventDto *m_eventDto;
};
