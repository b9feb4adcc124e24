/*
 * Lists carpools page by page and filters them. viewDidLoad builds the table, the create button,
 * the date panel and the filter panel, then starts a refresh. Pull-to-refresh and the filter's
 * "完成" go through loadFirstPage, and load-more raises m_pageNum. loadPage then sends the seat
 * range, m_departTime and both text fields with a fresh m_carpoolDto, and the two model callbacks
 * act only on that newest carrier. Rows open the detail screen, and both the detail and the
 * creation screens call back into a page-0 reload.
 */
#include "mobility/carpool/CarpoolListViewController.h"

#include "core/api/ApiConstants.h"
#include "core/ui/AppStyle.h"
#include "core/ui/StyleRole.h"
#include "core/ui/TTDatepickerView.h"
#include "core/ui/TTRefreshTableView.h"
#include "core/ui/UIViewController_TTPopupView.h"
#include "core/ui/UIView_TTFramePopupView.h"
#include "core/wire/Refusal.h"
#include "core/wire/ReplyCode.h"
#include "mobility/carpool/CarpoolCreateViewController.h"
#include "mobility/carpool/CarpoolDetailViewController.h"
#include "mobility/carpool/CarpoolListCell.h"
#include "mobility/carpool/CarpoolRules.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Images.h"
#include "platform/ui/LoadMoreControl.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/ScreenSize.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace UIViewController_TTPopupView;

namespace {

// The caption in the left column of every filter row, so all rows share one style.
QLabel *captionLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    StyleRole::set(label, StyleRole::Text, StyleRole::Body);
    return label;
}

} // namespace

CarpoolListViewController::CarpoolListViewController(QObject *parent) : CommonViewController(parent) {}

CarpoolListViewController::~CarpoolListViewController()
{
    // Never presented, the panel has no owner but this screen.
    if (m_filterView && !m_filterView->parent())
        delete m_filterView;
    // The date panel is also built with no parent in initView, so the same rule applies to it.
    if (m_ttDatepickerView && !m_ttDatepickerView->parent())
        delete m_ttDatepickerView;
}

void CarpoolListViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    initView();
    // initView must run first, because the table and its controls exist only after it.
    m_refreshTableView->pullToRefreshControl()->triggerRefresh();
    // Load-more stays off until a first page comes back full (see modelDidFinishLoad), so page 1
    // cannot be asked for before page 0.
    m_refreshTableView->loadMoreControl()->setActive(false);
    openLeftMenu();
}

void CarpoolListViewController::initView()
{
    setTitle(QStringLiteral("拼车"));
    setLeftMenuItemBar();
    // The item's text is state: filterDidPress decides between opening the panel and applying the
    // filter by comparing it.
    setRightItem(kFilterTitle);

    m_refreshTableView = new TTRefreshTableView(view());
    m_refreshTableView->setRowHeight(CarpoolListCell::kHeight);
    m_refreshTableView->setTableFooterView(new QWidget);
    // The cast in tableView_cellForRowAtIndexPath relies on this factory being registered under
    // the same identifier.
    m_refreshTableView->registerCellFactory(CarpoolListCell::kReuseIdentifier, [] { return new CarpoolListCell; });
    m_refreshTableView->setDataSource(this);
    m_refreshTableView->setDelegate(this);
    m_refreshTableView->setRefreshTableViewDelegate(this);

    m_createButton = new QPushButton(QStringLiteral("创建拼车"), view());
    m_createButton->setFixedHeight(AppStyle::kTouchTarget);
    StyleRole::set(m_createButton, StyleRole::PrimaryButton, StyleRole::Headline);
    connect(m_createButton, &QPushButton::clicked, this, &CarpoolListViewController::CarpoolCreateButtonPress);

    auto *layout = new QVBoxLayout(view());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_refreshTableView, 1);
    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(AppStyle::kRowMargins);
    bar->addWidget(m_createButton);
    layout->addLayout(bar);

    // Both panels are built once with no parent and reused for every presentation; the destructor
    // frees them while they still have no parent.
    m_ttDatepickerView = new TTDatepickerView(QRect(QPoint(), AppStyle::kDatePanelSize));
    m_ttDatepickerView->setDelegate(this);
    m_filterView = buildFilterView();
}

// Rows 0 to 4 are seats, earliest day, latest day, start text and destination text. Column 1
// stretches so the fields fill the width. The panel gets a size here so it has one before its
// first presentation.
QWidget *CarpoolListViewController::buildFilterView()
{
    auto *panel = new QWidget;
    panel->setAttribute(Qt::WA_StyledBackground);
    StyleRole::set(panel, StyleRole::Panel);
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(AppStyle::kRowInset, 10, AppStyle::kRowInset, 12);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);

    addSeatRow(grid, 0);
    addDateRow(grid, 1, QStringLiteral("最早"), kStartTimeHint, m_startTimeButton, m_startTimeLabel,
               m_clearStartTimeButton);
    addDateRow(grid, 2, QStringLiteral("最晚"), kEndTimeHint, m_endTimeButton, m_endTimeLabel, m_clearEndTimeButton);
    connect(m_startTimeButton, &QPushButton::clicked, this, &CarpoolListViewController::startTimeButtonPressed);
    connect(m_endTimeButton, &QPushButton::clicked, this, &CarpoolListViewController::endTimeButtonPressed);
    m_fromAddrTextField = addTextRow(grid, 3, QStringLiteral("出发地"), QStringLiteral("出发地包含的文字"));
    m_toAddrTextField = addTextRow(grid, 4, QStringLiteral("目的地"), QStringLiteral("目的地包含的文字"));
    grid->setColumnStretch(1, 1);
    panel->resize(ScreenSize::kWidth, panel->sizeHint().height());
    return panel;
}

// Titles and handlers are parallel arrays. Button i calls the i-th handler, which passes i to
// seatButtonPressed, which reads kSeatRanges[i], so all three lists must keep the same length and
// order.
void CarpoolListViewController::addSeatRow(QGridLayout *grid, int row)
{
    QWidget *panel = grid->parentWidget();
    const QStringList seatTitles = {QStringLiteral("1-2个空位"), QStringLiteral("2-4个空位"),
                                    QStringLiteral("4个以上")};
    using Press = void (CarpoolListViewController::*)();
    const Press seatPresses[] = {&CarpoolListViewController::firstVacantButtonPressed,
                                 &CarpoolListViewController::secondVacantButtonPressed,
                                 &CarpoolListViewController::thirdVacantButtonPressed};
    auto *seatRow = new QHBoxLayout;
    for (int i = 0; i < seatTitles.size(); ++i) {
        auto *button = new QPushButton(seatTitles.at(i), panel);
        button->setMinimumHeight(AppStyle::kTouchTarget);
        StyleRole::set(button, StyleRole::OptionButton, StyleRole::Footnote);
        connect(button, &QPushButton::clicked, this, seatPresses[i]);
        m_vacantButtons.append(button);
        seatRow->addWidget(button);
    }
    grid->addWidget(captionLabel(QStringLiteral("空位"), panel), row, 0);
    grid->addLayout(seatRow, row, 1);
}

// button, label and clear are out-parameters, so one routine fills either the start or the end set
// of members. The hint label and the clear button sit inside the date button, and clear stays
// hidden until a day is picked.
void CarpoolListViewController::addDateRow(QGridLayout *grid, int row, const QString &caption, const QString &hint,
                                           QPushButton *&button, QLabel *&label, QPushButton *&clear)
{
    QWidget *panel = grid->parentWidget();
    button = new QPushButton(panel);
    button->setMinimumHeight(AppStyle::kTouchTarget);
    button->setAccessibleName(QStringLiteral("选择%1出发日期").arg(caption));
    StyleRole::set(button, StyleRole::FilterField);
    label = new QLabel(hint, button);
    StyleRole::set(label, StyleRole::SecondaryText, StyleRole::Footnote);
    clear = new QPushButton(button);
    clear->setAccessibleName(QStringLiteral("清除%1出发日期").arg(caption));
    clear->setIcon(Images::icon(QStringLiteral("icon_close")));
    clear->setFlat(true);
    StyleRole::set(clear, StyleRole::BareButton);
    clear->hide();
    auto *inner = new QHBoxLayout(button);
    inner->setContentsMargins(8, 0, 4, 0);
    inner->addWidget(label, 1);
    inner->addWidget(clear);
    // The clear button captures itself, so clearButtonPressed can tell which side to reset by
    // comparing pointers.
    QPushButton *sender = clear;
    connect(clear, &QPushButton::clicked, this, [this, sender] { clearButtonPressed(sender); });
    grid->addWidget(captionLabel(caption, panel), row, 0);
    grid->addWidget(button, row, 1);
}

QLineEdit *CarpoolListViewController::addTextRow(QGridLayout *grid, int row, const QString &caption,
                                                 const QString &placeholder)
{
    QWidget *panel = grid->parentWidget();
    auto *field = new QLineEdit(panel);
    field->setPlaceholderText(placeholder);
    field->setMinimumHeight(AppStyle::kTouchTarget);
    StyleRole::set(field, StyleRole::FilterField, StyleRole::Footnote);
    grid->addWidget(captionLabel(caption, panel), row, 0);
    grid->addWidget(field, row, 1);
    return field;
}

void CarpoolListViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    // Each time the screen appears, the shared picker is put back into day-only mode, and the
    // filter panel takes the view's current width.
    m_ttDatepickerView->datePicker()->setDatePickerMode(DatePicker::Mode::Date);
    if (m_filterView)
        m_filterView->setGeometry(0, 0, view()->width(), m_filterView->sizeHint().height());
}

void CarpoolListViewController::setRightItem(const QString &title)
{
    // The title is stored because filterDidPress branches on it.
    m_rightItemTitle = title;
    setRightBarButtonItemWithTitle_target_action(title, this, &CarpoolListViewController::filterDidPress);
}

// The press toggles. With "筛选" showing, it opens the panel and shows "完成". With "完成" showing, it
// reloads page 0 with the filter as it stands and closes the panel.
void CarpoolListViewController::filterDidPress()
{
    if (m_rightItemTitle == kFilterTitle) {
        setRightItem(kDoneTitle);
        m_filterView->setGeometry(0, 0, view()->width(), m_filterView->sizeHint().height());
        // The dismissal callback can run after this screen is gone, so it goes through a QPointer
        // before putting "筛选" back.
        QPointer<CarpoolListViewController> self(this);
        UIView_TTFramePopupView::ttPresentFramePopupView_animationType_dismissed(
            view(), m_filterView, UIView_TTFramePopupView::SlideTopBottom, [self] {
                if (self)
                    self->setRightItem(kFilterTitle);
            });
        return;
    }
    setRightItem(kFilterTitle);
    loadFirstPage();
    UIView_TTFramePopupView::ttDismissPopupViewControllerWithanimationType(view(),
                                                                           UIView_TTFramePopupView::SlideTopBottom);
}

// The seat buttons behave like a radio group that can be emptied. Every button but index is
// unselected, and pressing the range already chosen clears it, so no seat filter is sent. E.g.
// pressing "2-4个空位" twice first sets "2:4" and then leaves m_seatRemain empty with no button
// selected.
void CarpoolListViewController::seatButtonPressed(int index)
{
    for (int i = 0; i < m_vacantButtons.size(); ++i)
        StyleRole::setSelected(m_vacantButtons.at(i), i == index);
    if (m_seatRemain == kSeatRanges.at(index)) {
        StyleRole::setSelected(m_vacantButtons.at(index), false);
        m_seatRemain.clear();
    } else {
        m_seatRemain = kSeatRanges.at(index);
    }
}

void CarpoolListViewController::startTimeButtonPressed()
{
    presentDatePicker(true);
}

void CarpoolListViewController::endTimeButtonPressed()
{
    presentDatePicker(false);
}

void CarpoolListViewController::presentDatePicker(bool start)
{
    // One panel serves both fields; this flag tells didSelectTime_formatDate which side the chosen
    // day fills.
    m_isStartTime = start;
    presentPopupView_animationType(navigationController(), m_ttDatepickerView, Fade);
}

void CarpoolListViewController::didSelectTime_formatDate(const QDateTime &date, const QString &)
{
    // The picker gives days; a range of days runs from the first one's start to the last one's
    // end, so the fields show the day alone, whatever time of day the panel's text carries.
    const QString day = date.date().toString(CarpoolRules::kFilterDayFormat);
    if (m_isStartTime) {
        m_startTimeLabel->setText(day);
        // The start takes 00:00:00 and the end takes 23:59:59, so the same day picked for both
        // covers that whole day.
        m_startTimeDate = QDateTime(date.date(), QTime(0, 0, 0));
        m_clearStartTimeButton->show();
    } else {
        m_endTimeLabel->setText(day);
        m_endTimeDate = QDateTime(date.date(), QTime(23, 59, 59));
        m_clearEndTimeButton->show();
    }
    // m_departTime is not rebuilt here; loadFirstPage rebuilds it before the next request.
    dismissPopupViewControllerWithanimationType(navigationController(), Fade);
}

void CarpoolListViewController::didCancel()
{
    dismissPopupViewControllerWithanimationType(navigationController(), Fade);
}

void CarpoolListViewController::clearButtonPressed(QPushButton *sender)
{
    if (sender == m_clearStartTimeButton) {
        m_clearStartTimeButton->hide();
        m_startTimeLabel->setText(kStartTimeHint);
        m_startTimeDate = QDateTime();
    } else if (sender == m_clearEndTimeButton) {
        m_clearEndTimeButton->hide();
        m_endTimeLabel->setText(kEndTimeHint);
        m_endTimeDate = QDateTime();
    } else {
        // A sender that is neither clear button changes nothing.
        return;
    }
    // The sent range is rebuilt at once, but the list only reloads on the next first-page load.
    refreshDepartTime();
}

void CarpoolListViewController::refreshDepartTime()
{
    // An unset side becomes empty text. With only the start set the result is "<start>:", and with
    // neither set it is just ":".
    auto side = [](const QDateTime &date) {
        return date.isValid() ? date.toString(CarpoolRules::kTimeFormat) : QStringLiteral("");
    };
    m_departTime = QStringLiteral("%1:%2").arg(side(m_startTimeDate), side(m_endTimeDate));
}

void CarpoolListViewController::didPullToRefreshing()
{
    loadFirstPage();
}

void CarpoolListViewController::loadFirstPage()
{
    // A further page still on its way is dropped with its spinner: the list starts again, and
    // the next arrival at the end asks for the next page.
    m_refreshTableView->loadMoreControl()->endLoading();
    // Back at 0, the reply replaces the list instead of extending it, because modelDidFinishLoad
    // branches on m_pageNum.
    m_pageNum = 0;
    refreshDepartTime();
    loadPage();
}

void CarpoolListViewController::didInfiniteScrolling()
{
    // While page 0 is on its way there is no next page to ask for yet.
    if (m_refreshTableView->pullToRefreshControl()->state() == RefreshControl::State::Refreshing) {
        m_refreshTableView->loadMoreControl()->endLoading();
        return;
    }
    // The page number goes up before the request; a refusal or failure steps it back, so the same
    // page is asked for again.
    ++m_pageNum;
    loadPage();
}

void CarpoolListViewController::loadPage()
{
    // The old carrier is released and no longer held in m_carpoolDto, so a late reply from it
    // fails the model check in both callbacks.
    if (m_carpoolDto)
        m_carpoolDto->deleteLater();
    m_carpoolDto = new CarpoolDto(this);
    m_carpoolDto->addDelegate(this);
    m_carpoolDto->getListWithSeatRemain_departTime_qFromAddr_qToAddr_pageNum_timeline(
        m_seatRemain, m_departTime, m_fromAddrTextField->text(), m_toAddrTextField->text(), m_pageNum,
        QStringLiteral(""));
}

void CarpoolListViewController::stopSpinners()
{
    // Both spinners are ended, because a failure can come from either kind of load.
    m_refreshTableView->pullToRefreshControl()->endRefreshing();
    m_refreshTableView->loadMoreControl()->endLoading();
}

void CarpoolListViewController::modelDidFinishLoad(TTModel *model)
{
    // Replies from carriers replaced by a newer request are dropped.
    if (model != m_carpoolDto)
        return;
    const CarpoolListResponseModel &reply = m_carpoolDto->carpoolListResponseModel;
    if (reply.code != ReplyCode::success) {
        // The refused page is asked for again by the next load-more.
        if (m_pageNum > 0)
            --m_pageNum;
        stopSpinners();
        showErrorWithMessage(refusalDescText(reply.code, reply.desc));
        return;
    }
    // Further pages are appended to the list; page 0 replaces it.
    if (m_pageNum > 0) {
        m_refreshTableView->loadMoreControl()->endLoading();
        m_carpoolListArrary.append(reply.retData.carpoolList);
    } else {
        m_refreshTableView->pullToRefreshControl()->endRefreshing();
        m_carpoolListArrary = reply.retData.carpoolList;
        // Load-more is turned on only when page 0 is full. With a page size of 10, a first page of
        // 7 rows leaves it off, so a short list never asks for page 1. Nothing here turns it off
        // again.
        if (m_carpoolListArrary.size() >= qsizetype(ApiConstants::pageSize))
            m_refreshTableView->loadMoreControl()->setActive(true);
    }
    m_refreshTableView->reloadData();
}

void CarpoolListViewController::model_didFailLoadWithError(TTModel *model, const TTError &error)
{
    if (model != m_carpoolDto)
        return;
    // The same step back as for a refusal; then the base class reports the error and both spinners
    // stop.
    if (m_pageNum > 0)
        --m_pageNum;
    CommonViewController::model_didFailLoadWithError(model, error);
    stopSpinners();
}

int CarpoolListViewController::tableView_numberOfRowsInSection(TableView *, int)
{
    return int(m_carpoolListArrary.size());
}

TableViewCell *CarpoolListViewController::tableView_cellForRowAtIndexPath(TableView *tableView,
                                                                          const IndexPath &indexPath)
{
    auto *cell =
        static_cast<CarpoolListCell *>(tableView->dequeueReusableCellWithIdentifier(CarpoolListCell::kReuseIdentifier));
    // Rows map one to one onto m_carpoolListArrary, whose size tableView_numberOfRowsInSection
    // reports.
    cell->setCarpoolModel(m_carpoolListArrary.at(indexPath.row));
    return cell;
}

void CarpoolListViewController::tableView_willDisplayCell_forRowAtIndexPath(TableView *, TableViewCell *cell,
                                                                            const IndexPath &indexPath)
{
    // Each row plays the entry animation as it comes into view.
    m_rowEntry.willDisplay(cell, indexPath.row);
}

void CarpoolListViewController::tableView_didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    // The selection highlight is cleared before the detail screen is pushed, so it is gone on
    // return.
    tableView->deselectRowAtIndexPath(indexPath, true);
    openDetail(m_carpoolListArrary.at(indexPath.row));
}

void CarpoolListViewController::openDetail(const CarpoolModel &carpool)
{
    auto *detail = new CarpoolDetailViewController;
    detail->setCarpoolModel(carpool);
    // The detail screen can outlive this list, so its callback checks the QPointer before
    // reloading page 0 with the current filter.
    QPointer<CarpoolListViewController> self(this);
    detail->setBlock([self] {
        if (self)
            self->didPullToRefreshing();
    });
    navigationController()->pushViewController(detail, true);
}

void CarpoolListViewController::CarpoolCreateButtonPress()
{
    auto *create = new CarpoolCreateViewController;
    // The creation screen gets the same guarded reload, so a new carpool appears once the form's
    // callback runs.
    QPointer<CarpoolListViewController> self(this);
    create->setBlock([self] {
        if (self)
            self->didPullToRefreshing();
    });
    navigationController()->pushViewController(create, true);
}
