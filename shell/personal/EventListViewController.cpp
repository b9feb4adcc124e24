/*
 * Lists activities as full-width 150-pixel banner rows in a pull-to-refresh table with load-more
 * switched off. A pull calls loadEventList on the EventDto, and the reply lands in
 * eventListResponseModel. modelDidFinishLoad then stops the spinner and reloads the table, which
 * reads the row count and each banner straight from that list. A tap opens the activity's link as
 * a web page only when the link parses strictly and passes WebView's check.
 */
#include "shell/personal/EventListViewController.h"

#include "core/api/EventDto.h"
#include "core/ui/CommonWebviewController.h"
#include "core/ui/TTRefreshTableView.h"
#include "platform/ui/Images.h"
#include "platform/ui/LoadMoreControl.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/RemoteImage.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/View.h"
#include "platform/ui/WebView.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
const QString kCellIdentifier = QStringLiteral("EventCell");
}

EventListViewController::EventListViewController(QObject *parent)
    : CommonViewController(parent), m_eventDto(new EventDto(this))
{
    m_eventDto->addDelegate(this);
    // The tag marks which call this Dto serves; modelDidFinishLoad ignores finishes under any
    // other tag.
    m_eventDto->setTAG(EventDto::Tag::loadEventList);
}

void EventListViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle(QStringLiteral("迎春专题"));
    setLeftMenuItemBar();

    m_tableView = new TTRefreshTableView(view());
    m_tableView->setTableFooterView(new QWidget);
    m_tableView->setSeparatorStyle(TableView::SeparatorStyle::None);
    m_tableView->loadMoreControl()->setActive(false);
    m_tableView->registerCellFactory(kCellIdentifier, [] {
        auto *cell = new TableViewCell(kCellIdentifier);
        cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
        cell->setShowsSeparator(false);
        auto *picture = new QLabel(cell);
        picture->setScaledContents(true);
        View::setTag(picture, kPictureTag);
        return cell;
    });
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->setRefreshTableViewDelegate(this);
    auto *layout = new QVBoxLayout(view());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tableView);

    // The first refresh starts only after the data source and refresh delegate are set, so it
    // reaches didPullToRefreshing and the load begins.
    m_tableView->pullToRefreshControl()->triggerRefresh();
}

int EventListViewController::tableView_numberOfRowsInSection(TableView *, int)
{
    // Before the first reply the list is empty, giving zero rows.
    return int(m_eventDto->eventListResponseModel.retData.activityList.size());
}

TableViewCell *EventListViewController::tableView_cellForRowAtIndexPath(TableView *tableView,
                                                                        const IndexPath &indexPath)
{
    TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(kCellIdentifier);
    auto *picture = static_cast<QLabel *>(View::viewWithTag(cell, kPictureTag));
    // The picture's width follows the view's current width and its height the fixed row height,
    // set each time a cell is filled.
    picture->setGeometry(0, 0, view()->width(), kRowHeight);
    const EventModel &event = m_eventDto->eventListResponseModel.retData.activityList.at(indexPath.row);
    // The activity's title becomes the picture's accessible name, since the banner carries no
    // visible text.
    picture->setAccessibleName(event.title);
    // The placeholder picture is passed to RemoteImage along with the banner's address.
    RemoteImage::setImage(picture, QUrl(event.adPicUrl), Images::named(QStringLiteral("img_placeholder")));
    return cell;
}

int EventListViewController::tableView_heightForRowAtIndexPath(TableView *, const IndexPath &)
{
    return kRowHeight;
}

void EventListViewController::tableView_didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, false);
    const QList<EventModel> &events = m_eventDto->eventListResponseModel.retData.activityList;
    // A row index outside the loaded list does nothing.
    if (indexPath.row < 0 || indexPath.row >= events.size())
        return;
    const EventModel &event = events.at(indexPath.row);
    // Only a web page opens from an activity, never a file or a custom scheme.
    if (!WebView::isAllowedUrl(QUrl(event.linkUrl, QUrl::StrictMode)))
        return;
    auto *page = new CommonWebviewController;
    page->setUrl(event.linkUrl);
    page->setTitle(event.title);
    navigationController()->pushViewController(page, true);
}

void EventListViewController::didPullToRefreshing()
{
    m_eventDto->loadEventList();
}

void EventListViewController::modelDidFinishLoad(TTModel *)
{
    if (m_eventDto->TAG() != EventDto::Tag::loadEventList)
        return;
    // The spinner stops before the reload, so the pull control is ready for another pull.
    m_tableView->pullToRefreshControl()->endRefreshing();
    m_tableView->reloadData();
}

void EventListViewController::model_didFailLoadWithError(TTModel *model, const TTError &error)
{
    // The spinner stops so that the user can pull again; the base names the failure.
    m_tableView->pullToRefreshControl()->endRefreshing();
    CommonViewController::model_didFailLoadWithError(model, error);
}
