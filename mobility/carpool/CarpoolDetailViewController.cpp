/*
 * Shows one carpool: departure time, places, the creator's note, a grid of seats, the first
 * call-car order and a route map. viewDidLoad runs initData, which creates the delete and call-car
 * DTOs, decides whether the user is the creator and requests the item. It then runs initView,
 * which builds the widgets and fills them from m_carpoolModel, the model the list handed over.
 * When the item reply arrives, itemFinished takes m_newCarpoolModel from it, rebuilds the seats
 * and gives the creator the edit bar and order panel, or gives anyone else a join or exit item.
 * Delete and call car reply through the delegate methods; kicking out and quitting each use a
 * one-off DTO with callbacks that reload the item.
 */
#include "mobility/carpool/CarpoolDetailViewController.h"

#include "core/ui/AppStyle.h"
#include "core/ui/DrawerMenu.h"
#include "core/ui/RoundPicture.h"
#include "core/ui/StyleRole.h"
#include "core/util/NumericText.h"
#include "core/wire/Refusal.h"
#include "core/wire/ReplyCode.h"
#include "mobility/carpool/CarpoolAboardViewController.h"
#include "mobility/carpool/CarpoolOrderForm.h"
#include "mobility/carpool/CarpoolRules.h"
#include "mobility/carpool/CarpoolSeatCell.h"
#include "mobility/carpool/MemberScreens.h"
#include "mobility/map/CommonSelectMapView.h"
#include "mobility/orders/OrderListViewController.h"
#include "mobility/orders/OrderTexts.h"
#include "platform/ui/Images.h"
#include "platform/ui/MainQueue.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenSize.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Gap in pixels between seat cells in a row, and between rows.
constexpr int kSeatSpacing = 8;
// The creator's cell always has this width; member and free seat cells use kFreeSeatWidth as their
// minimum.
constexpr int kCreatorCellWidth = 75;
constexpr int kFreeSeatWidth = 45;

// A word-wrapped label in the given style role and text size.
QLabel *textLabel(QWidget *parent, StyleRole::Role role, StyleRole::TextSize size)
{
    auto *label = new QLabel(parent);
    StyleRole::set(label, role, size);
    label->setWordWrap(true);
    return label;
}

// A 14×14 pixel label showing the named icon.
QLabel *iconLabel(QWidget *parent, const QString &name)
{
    auto *label = new QLabel(parent);
    label->setPixmap(Images::icon(name).pixmap(14, 14));
    label->setFixedSize(14, 14);
    return label;
}

// Runs a callback when the watched view is resized or released by a tap.
class ViewWatcher : public QObject
{
public:
    // The watcher is parented to the watched view, so it is destroyed along with it.
    ViewWatcher(QWidget *view, QEvent::Type type, std::function<void()> callback)
        : QObject(view), m_type(type), m_callback(std::move(callback))
    {
        view->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == m_type)
            m_callback();
        // Returning false lets the view still handle the event itself.
        return false;
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_callback;
};

} // namespace

CarpoolDetailViewController::CarpoolDetailViewController(QObject *parent) : CommonViewController(parent) {}

CarpoolDetailViewController::~CarpoolDetailViewController()
{
    // The map view's delegate is released before the map view is torn down with the widgets.
    if (m_bmkMapView)
        m_bmkMapView->releaseDelegate();
}

void CarpoolDetailViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    initData();
    initView();
}

// Runs before initView, so the creator check reads the creator of the list's model, not of the
// item reply.
void CarpoolDetailViewController::initData()
{
    m_joinArrary.clear();
    m_callCarArray.clear();
    m_totalSeat = 0;
    m_deleteDto = new CarpoolDto(this);
    m_deleteDto->addDelegate(this);
    m_callCarDto = new CallcarDto(this);
    m_callCarDto->addDelegate(this);
    m_isCreator = CarpoolRules::isSignedInUser(m_carpoolModel.mcUser.userId);
    loadItem();
}

void CarpoolDetailViewController::loadItem()
{
    // A reload replaces the item DTO. The old one only gets deleteLater, and modelDidFinishLoad
    // matches replies against m_itemDto alone, so a late reply from it is ignored.
    if (m_itemDto)
        m_itemDto->deleteLater();
    m_itemDto = new CarpoolDto(this);
    m_itemDto->addDelegate(this);
    m_itemDto->getItemWithCarpoolId(m_carpoolModel.carpoolId);
}

void CarpoolDetailViewController::initView()
{
    setTitle(QStringLiteral("拼车详情"));
    m_mainScrollView = new QScrollArea(view());
    m_mainScrollView->setFrameShape(QFrame::NoFrame);
    m_mainScrollView->setWidgetResizable(true);
    m_mainScrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *outer = new QVBoxLayout(view());
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_mainScrollView);

    m_mainView = new QWidget;
    StyleRole::set(m_mainView, StyleRole::Panel);
    auto *column = new QVBoxLayout(m_mainView);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildCreatorBar());
    column->addWidget(buildCarpoolLines());
    column->addWidget(buildSeatGrid());
    auto *line = new QWidget(m_mainView);
    line->setFixedHeight(1);
    StyleRole::set(line, StyleRole::Hairline);
    column->addWidget(line);
    column->addWidget(buildOrderPanel());
    // The route takes whatever room the carpool's lines leave, down to the screen's bottom;
    // below a longer detail it keeps its own height and the detail scrolls.
    column->addWidget(buildRouteMap(), 1);
    // The column is set on the scroll area only once it is complete; showCarpool then fills it
    // from the list's model.
    m_mainScrollView->setWidget(m_mainView);
    showCarpool();
}

// The creator's bar, shown once the carpool turns out to be the user's own.
QWidget *CarpoolDetailViewController::buildCreatorBar()
{
    m_userEditorView = new QWidget(m_mainView);
    m_userEditorView->setFixedHeight(kEditBarHeight);
    auto *bar = new QHBoxLayout(m_userEditorView);
    bar->setContentsMargins(AppStyle::kButtonBarMargins);
    m_callCarButton = new QPushButton(QStringLiteral("叫车"), m_userEditorView);
    m_deleteCarpoolButton = new QPushButton(QStringLiteral("删除"), m_userEditorView);
    for (QPushButton *button : {m_callCarButton, m_deleteCarpoolButton}) {
        button->setFixedHeight(AppStyle::kTouchTarget);
        StyleRole::set(button, StyleRole::PrimaryButton, StyleRole::Headline);
    }
    bar->addWidget(m_callCarButton);
    bar->addWidget(m_deleteCarpoolButton);
    connect(m_callCarButton, &QPushButton::clicked, this, &CarpoolDetailViewController::callCarButtonPress);
    connect(m_deleteCarpoolButton, &QPushButton::clicked, this, &CarpoolDetailViewController::deleteCarpoolButtonPress);
    // Stays hidden until itemFinished finds that the signed-in user created the carpool.
    m_userEditorView->hide();
    return m_userEditorView;
}

// The departure, the two places and the creator's note.
QWidget *CarpoolDetailViewController::buildCarpoolLines()
{
    auto *info = new QWidget(m_mainView);
    auto *grid = new QGridLayout(info);
    grid->setContentsMargins(AppStyle::kRowInset, 10, AppStyle::kRowInset, 6);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    m_timeLabel = textLabel(info, StyleRole::AccentText, StyleRole::Callout);
    m_fromLabel = textLabel(info, StyleRole::Text, StyleRole::Body);
    m_toLabel = textLabel(info, StyleRole::Text, StyleRole::Body);
    grid->addWidget(iconLabel(info, QStringLiteral("ic_carpooling_time_mark")), 0, 0);
    grid->addWidget(m_timeLabel, 0, 1);
    grid->addWidget(iconLabel(info, QStringLiteral("ic_baidumap_start")), 1, 0);
    grid->addWidget(m_fromLabel, 1, 1);
    grid->addWidget(iconLabel(info, QStringLiteral("ic_baidumap_destination")), 2, 0);
    grid->addWidget(m_toLabel, 2, 1);
    m_explainTextView = textLabel(info, StyleRole::RemarkText, StyleRole::Footnote);
    m_explainTextView->setTextInteractionFlags(Qt::TextSelectableByMouse);
    grid->addWidget(m_explainTextView, 3, 0, 1, 2);
    // The text column takes all the width the icon column leaves.
    grid->setColumnStretch(1, 1);
    return info;
}

// The seats, laid out again whenever the grid's width changes.
QWidget *CarpoolDetailViewController::buildSeatGrid()
{
    m_peoplesCollectionView = new QWidget(m_mainView);
    // The layout depends on the grid's width, so each resize rebuilds the cells.
    new ViewWatcher(m_peoplesCollectionView, QEvent::Resize, [this] { updatePeoplesCollectionView(); });
    return m_peoplesCollectionView;
}

// The order panel, shown once the carpool has orders.
QWidget *CarpoolDetailViewController::buildOrderPanel()
{
    m_carListView = new QWidget(m_mainView);
    m_carListView->setAttribute(Qt::WA_StyledBackground);
    StyleRole::set(m_carListView, StyleRole::FormRow);
    m_carListView->setFixedHeight(kOrderPanelHeight);
    m_carListView->setCursor(Qt::PointingHandCursor);
    auto *panel = new QVBoxLayout(m_carListView);
    panel->setContentsMargins(AppStyle::kRowMargins);
    m_orderNumLabel = textLabel(m_carListView, StyleRole::Text, StyleRole::Body);
    m_callCarStatusLabel = textLabel(m_carListView, StyleRole::AccentText, StyleRole::Footnote);
    m_callCarDateLabel = textLabel(m_carListView, StyleRole::TertiaryText, StyleRole::Small);
    panel->addWidget(m_orderNumLabel);
    panel->addWidget(m_callCarStatusLabel);
    panel->addWidget(m_callCarDateLabel);
    // A tap on the panel opens the full order list.
    new ViewWatcher(m_carListView, QEvent::MouseButtonRelease, [this] { tapCallCarList(); });
    m_carListView->hide();
    return m_carListView;
}

QWidget *CarpoolDetailViewController::buildRouteMap()
{
    // Starts at screen width by kMapHeight; the minimum height keeps the map from shrinking below
    // that inside the column.
    m_bmkMapView = new CommonSelectMapView(QRect(0, 0, ScreenSize::kWidth, kMapHeight), m_mainView);
    m_bmkMapView->setMinimumHeight(kMapHeight);
    m_bmkMapView->setMapType(CommonSelectMapView::MapTypeRouteDisplay);
    m_bmkMapView->setFromCoordinate(
        QGeoCoordinate(m_carpoolModel.fromLatitude.toDouble(), m_carpoolModel.fromLongitude.toDouble()));
    m_bmkMapView->setToCoordinate(
        QGeoCoordinate(m_carpoolModel.toLatitude.toDouble(), m_carpoolModel.toLongitude.toDouble()));
    // The map only displays the route and does not react to taps.
    m_bmkMapView->setIsBaiduMapCanClick(false);
    return m_bmkMapView;
}

// The carpool as the list handed it, until the item reply brings its members.
void CarpoolDetailViewController::showCarpool()
{
    m_timeLabel->setText(CarpoolRules::detailDepartText(m_carpoolModel.departTime));
    m_fromLabel->setText(m_carpoolModel.fromEdit);
    m_toLabel->setText(m_carpoolModel.toEdit);
    m_explainTextView->setText(m_carpoolModel.content);
    // Unlike itemFinished, no cell is added for the creator here, so before the reply the grid
    // shows the offered seats only.
    m_totalSeat = CarpoolRules::offeredSeats(m_carpoolModel.userMax);
    // Until the item reply settles membership, this makes addCarpool refuse, so tapping a free
    // seat does nothing yet.
    m_isJoined = true;
    updatePeoplesCollectionView();
    m_bmkMapView->serachDriverPath();
}

void CarpoolDetailViewController::viewDidAppear(bool animated)
{
    CommonViewController::viewDidAppear(animated);
    // The drawer gesture is off only while this screen is visible; viewWillDisappear turns it back
    // on.
    disableDrawerGesture();
}

void CarpoolDetailViewController::viewWillDisappear(bool animated)
{
    CommonViewController::viewWillDisappear(animated);
    enableDrawerGesture();
}

// Rebuilds every cell from scratch. Cell 0 is the creator from m_carpoolModel.mcUser, cell n for 1
// ≤ n < m_joinArrary.size() shows m_joinArrary.at(n), and the rest are free seats.
void CarpoolDetailViewController::updatePeoplesCollectionView()
{
    if (!m_peoplesCollectionView)
        return;
    qDeleteAll(m_seatCells);
    m_seatCells.clear();
    // The names' size (CarpoolSeatCell).
    QFont font;
    font.setPixelSize(AppStyle::kSmallFontPixels);
    const QFontMetrics metrics(font);
    // Before the first layout the width can be 0, so at least 100 pixels are assumed.
    const int available = std::max(100, m_peoplesCollectionView->width() - 2 * AppStyle::kRowInset);
    int x = AppStyle::kRowInset;
    int y = 8;
    for (int n = 0; n < m_totalSeat; ++n) {
        CarpoolSeatCell *cell = nullptr;
        int width = kFreeSeatWidth;
        if (n == 0) {
            const McUserModel &creator = m_carpoolModel.mcUser;
            cell = new CarpoolSeatCell(
                n, CarpoolRules::isSignedInUser(creator.userId) ? CarpoolSeatCell::OwnCell : CarpoolSeatCell::OtherUser,
                m_peoplesCollectionView);
            cell->nameLabel()->setText(creator.nickName);
            cell->setCreatorMark(true);
            cell->avatar()->showUser(creator, RoundPicture::Placeholder::ManOnlyForOne);
            width = kCreatorCellWidth;
        } else if (n < m_joinArrary.size()) {
            const McUserModel &member = m_joinArrary.at(n);
            cell = new CarpoolSeatCell(
                n, CarpoolRules::isSignedInUser(member.userId) ? CarpoolSeatCell::OwnCell : CarpoolSeatCell::OtherUser,
                m_peoplesCollectionView);
            cell->nameLabel()->setText(member.name);
            cell->avatar()->showUser(member, RoundPicture::Placeholder::ManOnlyForOne);
            // A member's cell widens to fit the name plus 4 pixels, measured with the same pixel
            // size CarpoolSeatCell uses.
            width = std::max(kFreeSeatWidth, metrics.horizontalAdvance(member.name) + 4);
            // Only the creator can long-press a member to kick them out.
            if (m_isCreator) {
                cell->setLongPressEnabled(true);
                connect(cell, &CarpoolSeatCell::longPressed, this, &CarpoolDetailViewController::deleteUserAction);
            }
        } else {
            cell = new CarpoolSeatCell(n, CarpoolSeatCell::FreeSeat, m_peoplesCollectionView);
            cell->nameLabel()->setText(QStringLiteral("(空位)"));
            cell->avatar()->setPixmap(Images::icon(QStringLiteral("user_avatar_default_small")).pixmap(20, 20));
        }
        connect(cell, &CarpoolSeatCell::tapped, this, &CarpoolDetailViewController::seatTapped);
        // A cell goes to a new row when it would pass the right edge, unless it is the first in
        // its row. Example with 300 pixels available: offsets from the inset run 0 (creator, 75
        // wide), 83, 136, 189, 242; 242+45 fits, but the next one at 295 would end at 340, so it
        // wraps.
        if (x + width > available + AppStyle::kRowInset && x > AppStyle::kRowInset) {
            x = AppStyle::kRowInset;
            y += CarpoolSeatCell::kHeight + kSeatSpacing;
        }
        cell->setGeometry(x, y, width, CarpoolSeatCell::kHeight);
        cell->show();
        x += width + kSeatSpacing;
        m_seatCells.append(cell);
    }
    // y starts at 8, so the height covers the last row plus an 8-pixel margin at top and bottom;
    // with no seats it is 8 + kHeight + 8.
    m_peoplesCollectionView->setFixedHeight(y + CarpoolSeatCell::kHeight + 8);
}

void CarpoolDetailViewController::modelDidStartLoad(TTModel *model)
{
    // Only deleting and calling a car show the loading view; item reloads run silently.
    if (model == m_deleteDto || model == m_callCarDto)
        showLoading();
}

void CarpoolDetailViewController::modelDidFinishLoad(TTModel *model)
{
    if (model == m_itemDto) {
        itemFinished();
        return;
    }
    if (model == m_deleteDto) {
        hideLoading();
        const CarpoolDeletetResponseModel &reply = m_deleteDto->carpoolDeletetResponseModel;
        if (reply.code != ReplyCode::success) {
            showErrorWithMessage(refusalDescText(reply.code, reply.desc));
            return;
        }
        // The screen goes at once, so the toast goes on the window.
        show_icon_view(QStringLiteral("删除拼车成功"), QStringLiteral("ic_success"), nullptr);
        // The callback is kept in a local so it can still run once the screen has been popped.
        const auto block = m_block;
        navigationController()->popViewController(true);
        if (block)
            block();
        return;
    }
    if (model == m_callCarDto) {
        hideLoading();
        const CallcarCreateResponseModel &reply = m_callCarDto->callcarCreateResponseModel;
        if (reply.code != ReplyCode::success) {
            showErrorWithMessage(refusalText(reply.code, reply.desc));
            return;
        }
        showSuccessWithMessage(QStringLiteral("叫车订单创建成功"));
        const OrderModel order = reply.retData.callcarOrder;
        // After one second the new order opens from the drawer menu.
        MainQueue::after(1.0, this, [this, order] { DrawerMenu::showNewOrder(this, order); });
    }
}

void CarpoolDetailViewController::model_didFailLoadWithError(TTModel *model, const TTError &error)
{
    // Failures of the delete and call-car DTOs end their loading view. Failures of the item DTO go
    // to the base handler with no loading view to hide, and failures of any other model are
    // ignored.
    if (model == m_deleteDto || model == m_callCarDto)
        hideLoading();
    else if (model != m_itemDto)
        return;
    CommonViewController::model_didFailLoadWithError(model, error);
}

void CarpoolDetailViewController::itemFinished()
{
    const CarpoolItemResponseModel &reply = m_itemDto->carpoolItemResponseModel;
    const bool ok = reply.code == ReplyCode::success;
    if (!ok)
        showErrorWithMessage(refusalDescText(reply.code, reply.desc));
    // A refused reply leaves an empty model and no orders, and the open check then runs on that
    // empty model.
    m_newCarpoolModel = ok ? reply.retData.carpool : CarpoolModel{};
    m_callCarArray = ok ? reply.retData.callcarList : QList<OrderModel>{};
    m_isExpire = !CarpoolRules::isOpen(m_newCarpoolModel);

    // One cell more than the offered seats, for the creator. For example, 3 offered seats give 4
    // cells: the creator plus 3.
    m_totalSeat = CarpoolRules::offeredSeats(m_newCarpoolModel.userMax) + 1;
    m_joinArrary = m_newCarpoolModel.joinMcUserList;
    if (!ok)
        m_totalSeat = 1;
    updatePeoplesCollectionView();

    // The creator never gets a join or exit item; the edit bar and the order panel are shown
    // instead.
    if (CarpoolRules::isSignedInUser(m_newCarpoolModel.mcUser.userId)) {
        updateEditView();
        updateCallcarList();
        return;
    }
    // On an expired carpool, anyone who is not the creator keeps whatever right item was already
    // there.
    if (m_isExpire)
        return;
    m_isJoined = false;
    for (const McUserModel &member : m_newCarpoolModel.joinMcUserList) {
        if (CarpoolRules::isSignedInUser(member.userId)) {
            m_isJoined = true;
            setRightItem(kExitTitle, &CarpoolDetailViewController::exitCarpool);
            return;
        }
    }
    // Joining is offered only while the members are fewer than the offered seats; a full carpool
    // hides the item.
    if (CarpoolRules::memberCount(m_newCarpoolModel) < CarpoolRules::offeredSeats(m_newCarpoolModel.userMax))
        setRightItem(kJoinTitle, &CarpoolDetailViewController::addCarpool);
    else
        setRightItem(QString(), nullptr);
}

void CarpoolDetailViewController::setRightItem(const QString &title, void (CarpoolDetailViewController::*action)())
{
    // The title is kept even when the item is hidden.
    m_rightItemTitle = title;
    if (!action) {
        // A full carpool offers neither joining nor leaving.
        hideRightBarButtonItem();
        return;
    }
    setRightBarButtonItemWithTitle_target_action(title, this, action);
}

void CarpoolDetailViewController::updateEditView()
{
    m_userEditorView->show();
    // An expired carpool keeps both buttons visible but greys them out and disables them.
    if (m_isExpire) {
        for (QPushButton *button : {m_callCarButton, m_deleteCarpoolButton}) {
            StyleRole::set(button, StyleRole::ExpiredButton);
            button->setEnabled(false);
        }
    }
}

QString CarpoolDetailViewController::orderStatusText(const OrderModel &order)
{
    // Once a driver is named, a driver score of at least 1 counts as rated. Without a driver, a
    // status of -1 means closed and any other status means not yet taken.
    if (!order.mcDriver.name.isEmpty())
        return NumericText::intValue(order.driverScores) >= 1 ? QStringLiteral("状态：已评价")
                                                              : QStringLiteral("状态：未评价");
    return NumericText::intValue(order.status) == -1 ? QStringLiteral("状态：交易关闭") : QStringLiteral("状态：未接");
}

void CarpoolDetailViewController::updateCallcarList()
{
    // The panel shows only the first order; a tap hands the whole list to the order list.
    if (m_callCarArray.isEmpty())
        return;
    m_carListView->show();
    const OrderModel &order = m_callCarArray.first();
    m_orderNumLabel->setText(QStringLiteral("订单号：%1").arg(order.orderId));
    m_callCarStatusLabel->setText(orderStatusText(order));
    m_callCarDateLabel->setText(OrderTexts::detailTime(order.createTime));
}

void CarpoolDetailViewController::tapCallCarList()
{
    if (m_callCarArray.isEmpty())
        return;
    auto *orders = new OrderListViewController;
    orders->setOrderList(m_callCarArray);
    navigationController()->pushViewController(orders, true);
}

void CarpoolDetailViewController::callCarButtonPress()
{
    CallCarCreateRequestModel form = CarpoolOrderForm::forCarpool(m_newCarpoolModel);
    // The form always goes out with a price of "0", whatever forCarpool filled in.
    form.prices = QStringLiteral("0");
    m_callCarDto->createWithRequest(form);
}

void CarpoolDetailViewController::deleteCarpoolButtonPress()
{
    // Deletes by the id from the list's model, not from the item reply.
    m_deleteDto->deleteWithCarpoolId(m_carpoolModel.carpoolId);
}

void CarpoolDetailViewController::seatTapped(CarpoolSeatCell *cell)
{
    // On an expired carpool every seat tap is ignored.
    if (m_isExpire)
        return;
    switch (cell->tag()) {
    case CarpoolSeatCell::OwnCell:
        showPersonalCentre();
        break;
    case CarpoolSeatCell::OtherUser:
        // The position is checked against the member list, which may have changed since the cell
        // was built.
        if (cell->position() < m_joinArrary.size())
            showUserDetail(m_joinArrary.at(cell->position()));
        break;
    case CarpoolSeatCell::FreeSeat:
        addCarpool();
        break;
    }
}

void CarpoolDetailViewController::addCarpool()
{
    // The creator and current members cannot join again.
    if (m_isCreator || m_isJoined)
        return;
    openAboard();
}

void CarpoolDetailViewController::openAboard()
{
    auto *aboard = new CarpoolAboardViewController;
    aboard->setCarpoolModel(m_newCarpoolModel);
    // The reload runs only if this screen still exists when boarding finishes.
    QPointer<CarpoolDetailViewController> self(this);
    aboard->setBlock([self] {
        if (self)
            self->loadItem();
    });
    navigationController()->pushViewController(aboard, true);
}

void CarpoolDetailViewController::exitCarpool()
{
    auto *alert = new AlertView(QStringLiteral("提示"), QStringLiteral("是否退出拼车"), this, QStringLiteral("否"),
                                {QStringLiteral("是")});
    alert->setTag(kExitAlertTag);
    alert->show();
}

void CarpoolDetailViewController::deleteUserAction(CarpoolSeatCell *cell)
{
    // Position 0 is the creator, and positions past the member list have no user, so neither can
    // be kicked out.
    if (cell->position() < 1 || cell->position() >= m_joinArrary.size())
        return;
    m_longClickUserModel = m_joinArrary.at(cell->position());
    auto *alert = new AlertView(QStringLiteral("提示"), QStringLiteral("是否踢出该成员"), this, QStringLiteral("否"),
                                {QStringLiteral("是")});
    alert->setTag(kKickoutAlertTag);
    alert->show();
}

void CarpoolDetailViewController::alertView_clickedButtonAtIndex(AlertView *alertView, int buttonIndex)
{
    // Index 1 is the "是" (yes) button; "否" (no) and any other index do nothing.
    if (buttonIndex != 1)
        return;
    const bool kickout = alertView->tag() == kKickoutAlertTag;
    if (!kickout && alertView->tag() != kExitAlertTag)
        return;
    showLoading();
    // Each kick-out or quit uses its own DTO, which its reply or failure callback releases.
    auto *dto = new CarpoolDto(this);
    if (kickout)
        dto->kickoutWithCarpoolId_userId(m_carpoolModel.carpoolId, m_longClickUserModel.userId,
                                         membershipReplied(dto, QStringLiteral("踢出成功")), membershipFailed(dto));
    else
        dto->quitWithCarpoolId(m_carpoolModel.carpoolId, membershipReplied(dto, QString()), membershipFailed(dto));
}

CarpoolDto::Replied<CarpoolDeletetResponseModel> CarpoolDetailViewController::membershipReplied(
    CarpoolDto *dto, const QString &successText)
{
    QPointer<CarpoolDetailViewController> self(this);
    // The DTO is released even after the screen is gone. The item is reloaded after success and
    // after a refusal alike, so the seats show the server's current membership.
    return [self, dto, successText](const CarpoolDeletetResponseModel &reply) {
        dto->deleteLater();
        if (!self)
            return;
        self->hideLoading();
        if (reply.code != ReplyCode::success)
            self->showErrorWithMessage(refusalDescText(reply.code, reply.desc));
        else if (!successText.isEmpty())
            self->showSuccessWithMessage(successText);
        self->loadItem();
    };
}

CarpoolDto::Failed CarpoolDetailViewController::membershipFailed(CarpoolDto *dto)
{
    QPointer<CarpoolDetailViewController> self(this);
    // A transport failure only ends loading and shows a message by error code; the item is not
    // reloaded.
    return [self, dto](const TTError &error) {
        dto->deleteLater();
        if (!self)
            return;
        self->hideLoading();
        self->showErrorWithMessage(failureMessageForErrorCode(error.code));
    };
}

void CarpoolDetailViewController::showPersonalCentre()
{
    MemberScreens::openPersonalCentre(this);
}

void CarpoolDetailViewController::showUserDetail(const McUserModel &user)
{
    MemberScreens::openUserDetail(this, user);
}
