/*
 * Builds the drawer's left panel and turns row choices into new centre screens. initView creates
 * the picture, the greeting and a four-row table whose data source and delegate are this
 * controller, sets the push alias, and selects row 0. viewWillAppear refreshes the picture and
 * greeting from the user cache. Resize events on the root view, caught by eventFilter, lay the
 * widgets out. A row choice, by tap or by refreseIndexAction, asks centerScreenForRow for a screen
 * and installs it, inside a navigation stack, as the drawer's centre.
 */
#include "shell/app/DrawerViewController.h"

#include "core/session/UserInfoCache.h"
#include "core/ui/AppStyle.h"
#include "core/ui/RoundPicture.h"
#include "core/ui/StyleRole.h"
#include "mobility/callcar/CallCarViewController.h"
#include "mobility/carpool/CarpoolListViewController.h"
#include "mobility/orders/OrderListViewController.h"
#include "platform/ui/DrawerController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "shell/app/AppDelegate.h"
#include "shell/app/DrawerTableViewCell.h"
#include "shell/app/HomeContainerBuilder.h"
#include "shell/personal/EventListViewController.h"
#include "shell/personal/UserInfoViewController.h"

#include <QEvent>
#include <QLabel>

namespace {

constexpr int kHeadSize = 68;
constexpr int kHeadRingWidth = 2;
// A long greeting ends this far from the panel's edges.
constexpr int kGreetingMargin = 10;
constexpr int kHeaderHeight = 170;

} // namespace

DrawerViewController::DrawerViewController(QObject *parent) : CommonViewController(parent) {}

// Each call returns a newly created screen, which the caller takes. Only the orders screen uses
// callorder and isJump, and isJump can only set that screen's flag, never clear it.
ViewController *DrawerViewController::centerScreenForRow(int row, const OrderModel &callorder, bool isJump)
{
    switch (row) {
    case 0:
        return new CarpoolListViewController;
    case 1:
        return new CallCarViewController;
    case 2: {
        auto *orders = new OrderListViewController;
        orders->setCallOrder(callorder);
        if (isJump)
            orders->setIsJump(true);
        return orders;
    }
    case 3:
        return new EventListViewController;
    default:
        return nullptr;
    }
}

QString DrawerViewController::pushAlias(const std::optional<McUserModel> &user, const QString &deviceId)
{
    // Example: phone "555" and device id "abcdefghij" give "555abcdefgh". With no user or a null
    // phone, only the device part remains.
    const QString phone = user && !user->mobilePhone.isNull() ? user->mobilePhone : QStringLiteral("");
    const QString device = deviceId.size() > kDeviceIdLength ? deviceId.left(kDeviceIdLength) : deviceId;
    return phone + device;
}

void DrawerViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    initView();
}

void DrawerViewController::initView()
{
    QWidget *root = view();
    root->setAutoFillBackground(true);
    QPalette colours = root->palette();
    colours.setColor(QPalette::Window, AppStyle::color(AppStyle::kDrawerBackground));
    root->setPalette(colours);

    m_headImageView = new RoundPicture(root);
    m_headImageView->setRing(kHeadRingWidth, AppStyle::color(AppStyle::kPictureRing));
    // The face and the head picture are the same widget; eventFilter compares against this second
    // pointer.
    m_faceImageView = m_headImageView;
    m_userNameLabel = new QLabel(root);
    m_userNameLabel->setAlignment(Qt::AlignCenter);
    StyleRole::set(m_userNameLabel, StyleRole::OnBrandText, StyleRole::Callout);

    m_drawerTabelView = new TableView(root);
    m_drawerTabelView->setDataSource(this);
    m_drawerTabelView->setDelegate(this);

    // With no application delegate or no push service, no alias is set at all.
    if (PushService *push = AppDelegate::shared() ? AppDelegate::shared()->pushService() : nullptr) {
        const QString alias = pushAlias(UserInfoCache::shareApi()->mcUserModel(),
                                        UserInfoCache::shareApi()->uniqueAppInstanceIdentifier());
        // The guard keeps a callback that arrives after this controller is destroyed from touching
        // it.
        QPointer<DrawerViewController> self(this);
        push->setAlias(alias, [self](int code, const QString &alias) {
            if (self)
                self->tagsAliasCallback_tags_alias(code, alias);
        });
    }

    m_drawerTabelView->registerCellFactory(DrawerTableViewCell::kReuseIdentifier,
                                           [] { return new DrawerTableViewCell; });
    m_drawerTabelView->setRowHeight(kRowHeight);
    m_drawerTabelView->setTableHeaderView(new QWidget);
    m_drawerTabelView->setTableFooterView(new QWidget);
    m_drawerTabelView->setSeparatorStyle(TableView::SeparatorStyle::None);
    m_drawerTabelView->viewport()->setAutoFillBackground(false);
    StyleRole::set(m_drawerTabelView, StyleRole::ClearList);
    m_drawerTabelView->reloadData();
    // Row 0 starts selected, matching the carpool screen that HomeContainerBuilder puts in the
    // centre.
    m_drawerTabelView->selectRowAtIndexPath(IndexPath{0, 0});

    m_faceImageView->setCursor(Qt::PointingHandCursor);
    m_faceImageView->installEventFilter(this);
    // Layout depends on this filter: eventFilter places the widgets when the root view is resized.
    root->installEventFilter(this);
}

void DrawerViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    const std::optional<McUserModel> user = UserInfoCache::shareApi()->mcUserModel();
    // With no cached user, an empty model is passed along with the ManOnlyForOne placeholder
    // choice.
    m_headImageView->showUser(user.value_or(McUserModel{}), RoundPicture::Placeholder::ManOnlyForOne);
    // With no cached user, nothing follows "你好, ".
    m_userNameLabel->setText(QStringLiteral("你好, %1").arg(user ? user->nickName : QString()));
}

bool DrawerViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_faceImageView && event->type() == QEvent::MouseButtonRelease) {
        tapFaceImage();
        // Returning true consumes the release, so the base filter never sees it.
        return true;
    }
    if (watched == view() && event->type() == QEvent::Resize) {
        // The panel is as wide as the drawer opens, whatever the window.
        const int w = std::min(view()->width(), HomeContainerBuilder::kLeftDrawerWidth);
        m_headImageView->setGeometry((w - kHeadSize) / 2, 40, kHeadSize, kHeadSize);
        m_userNameLabel->setGeometry(kGreetingMargin, 40 + kHeadSize + 12, w - 2 * kGreetingMargin, 24);
        m_drawerTabelView->setGeometry(0, kHeaderHeight, w, view()->height() - kHeaderHeight);
    }
    return CommonViewController::eventFilter(watched, event);
}

void DrawerViewController::tagsAliasCallback_tags_alias(int resultCode, const QString &)
{
    qDebug("push alias set with result %d", resultCode);
}

int DrawerViewController::tableView_numberOfRowsInSection(TableView *, int)
{
    return kRowCount;
}

TableViewCell *DrawerViewController::tableView_cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    // The static cast relies on initView registering the only factory for this identifier, and
    // that factory makes DrawerTableViewCell.
    auto *cell = static_cast<DrawerTableViewCell *>(
        tableView->dequeueReusableCellWithIdentifier(DrawerTableViewCell::kReuseIdentifier));
    cell->setCurrentIndexPath(indexPath);
    return cell;
}

void DrawerViewController::tableView_didSelectRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    DrawerController *drawer = drawerController();
    if (!drawer)
        return;
    // Over the call-car screen no gesture opens the drawer.
    drawer->setOpenDrawerGestureModeMask(indexPath.row == kCallCarRow ? DrawerController::OpenNone
                                                                      : DrawerController::OpenAll);
    // The gesture mask above is set even when no screen follows, as for a row past the menu.
    ViewController *screen = centerScreenForRow(indexPath.row, m_callorder, m_isJumpStraight);
    if (!screen)
        return;
    // Each choice wraps its screen in a newly built navigation stack.
    drawer->setCenterViewController(new NavigationController(screen), true);
}

void DrawerViewController::refreseIndexAction(int section)
{
    // The flag holds only during this synchronous call, while centerScreenForRow marks the orders
    // screen. It is cleared right after, so a later tap on the orders row does not carry it.
    m_isJumpStraight = true;
    // Row 2 is the orders row. Only the centre changes here; the table's selected row is left as
    // it was.
    m_lastIndexPath = IndexPath{section, 2};
    tableView_didSelectRowAtIndexPath(m_drawerTabelView, m_lastIndexPath);
    m_isJumpStraight = false;
}

void DrawerViewController::tapFaceImage()
{
    showUserInfo();
}

void DrawerViewController::showUserInfo()
{
    UserInfoViewController::presentFrom(this);
}
