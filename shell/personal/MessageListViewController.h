#pragma once

#include "core/ui/CommonViewController.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <memory>
#include <vector>

class MessageDto;
class TableView;

// "我的消息": the push messages stored on this phone for the signed-in user, newest first. A
// leftward swipe deletes one, a tap opens it; every appearance reads the store again.
class MessageListViewController : public CommonViewController, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT
public:
    explicit MessageListViewController(QObject *parent = nullptr);
    ~MessageListViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    int tableView_numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *tableView_cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    bool tableView_canEditRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    void tableView_commitEditingStyle_forRowAtIndexPath(TableView *tableView, TableViewCellEditingStyle style,
                                                        const IndexPath &indexPath) override;
    int tableView_heightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    void tableView_didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

    TableView *messageTableView() const { return m_messageTableView; }
    const std::vector<std::unique_ptr<MessageDto>> &messageArray() const { return m_messageArray; }

private:
    void reloadMessages();

    TableView *m_messageTableView = nullptr;
    std::vector<std::unique_ptr<MessageDto>> m_messageArray;
    // Runs the queries and deletes.
    MessageDto *m_messageDto = nullptr;
};
