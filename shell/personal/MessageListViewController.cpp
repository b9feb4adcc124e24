/*
 * Lists the signed-in staff member's stored messages in a table that calls back into this
 * controller as its data source and delegate. viewDidLoad makes the query object and the table.
 * Each viewWillAppear refills m_messageArray from the store and reloads, so read marks and
 * deletions made on other pages show up. Rows index straight into m_messageArray. A delete removes
 * the stored record before the row, and a tap hands a copy of the message to a detail page.
 */
#include "shell/personal/MessageListViewController.h"

#include "core/session/UserInfoCache.h"
#include "core/store/MessageDto.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "shell/personal/MessageCell.h"
#include "shell/personal/MessageDetailViewController.h"

#include <QVBoxLayout>

MessageListViewController::MessageListViewController(QObject *parent) : CommonViewController(parent) {}

MessageListViewController::~MessageListViewController() = default;

void MessageListViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle(QStringLiteral("我的消息"));
    // With this as its parent, the query object is freed with the controller.
    m_messageDto = new MessageDto(this);

    m_messageTableView = new TableView(view());
    m_messageTableView->setTableFooterView(new QWidget);
    // cellForRow casts what dequeue returns to MessageCell and relies on this factory for the
    // identifier.
    m_messageTableView->registerCellFactory(MessageCell::kReuseIdentifier, [] { return new MessageCell; });
    m_messageTableView->setDataSource(this);
    m_messageTableView->setDelegate(this);
    auto *layout = new QVBoxLayout(view());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_messageTableView);
}

void MessageListViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    reloadMessages();
}

void MessageListViewController::reloadMessages()
{
    // The array is cleared before the user check, so with nobody signed in, or an empty staff
    // number, the table shows no rows.
    m_messageArray.clear();
    const std::optional<McUserModel> user = UserInfoCache::shareApi()->mcUserModel();
    // A message belongs to the staff member signed in when it arrived; one kept without a
    // staff number belongs to nobody.
    const QString staffNo = user ? user->staffNo : QString();
    if (!staffNo.isEmpty()) {
        // `time` has a fixed width, so its text order is its time order.
        m_messageDto->queryWithWhereStr_orderBy(QStringLiteral(" staffNo = ?"), QStringLiteral(" time desc"),
                                                {staffNo});
        // Each taken record is held by a unique_ptr from here on, in the query's time-descending
        // order.
        for (TTDatabaseModel *record : m_messageDto->takeRecordArray())
            m_messageArray.emplace_back(static_cast<MessageDto *>(record));
    }
    // reloadMessages can run before viewDidLoad has made the table.
    if (m_messageTableView)
        m_messageTableView->reloadData();
}

int MessageListViewController::tableView_numberOfRowsInSection(TableView *, int)
{
    return int(m_messageArray.size());
}

TableViewCell *MessageListViewController::tableView_cellForRowAtIndexPath(TableView *tableView,
                                                                          const IndexPath &indexPath)
{
    auto *cell =
        static_cast<MessageCell *>(tableView->dequeueReusableCellWithIdentifier(MessageCell::kReuseIdentifier));
    // vector::at throws for a row outside the array.
    cell->setMessage(*m_messageArray.at(size_t(indexPath.row)));
    return cell;
}

bool MessageListViewController::tableView_canEditRowAtIndexPath(TableView *, const IndexPath &)
{
    return true;
}

void MessageListViewController::tableView_commitEditingStyle_forRowAtIndexPath(TableView *tableView,
                                                                               TableViewCellEditingStyle style,
                                                                               const IndexPath &indexPath)
{
    // Other editing styles and rows outside the array are ignored.
    if (style != TableViewCellEditingStyle::Delete || indexPath.row < 0
        || size_t(indexPath.row) >= m_messageArray.size())
        return;
    const auto it = m_messageArray.begin() + indexPath.row;
    // A row whose record is still stored would come back on the next visit: it stays.
    if (!m_messageDto->deleteWithWhereStr(QStringLiteral(" id = ?"), {(*it)->id}))
        return;
    // The array shrinks before the table is told, so the row count it reads is already the new
    // one.
    m_messageArray.erase(it);
    tableView->deleteRowsAtIndexPaths({indexPath});
}

int MessageListViewController::tableView_heightForRowAtIndexPath(TableView *, const IndexPath &)
{
    return MessageCell::kHeight;
}

void MessageListViewController::tableView_didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    if (indexPath.row < 0 || size_t(indexPath.row) >= m_messageArray.size())
        return;
    auto *detail = new MessageDetailViewController;
    // The detail page gets its own copy, so marking it read there leaves this array alone until
    // the next reload.
    detail->setMessageDto(m_messageArray.at(size_t(indexPath.row))->copy());
    navigationController()->pushViewController(detail, true);
}
