/*
 * Runs the personal centre. A ProfileHeader carries a messages button, with a six-row menu built
 * from kMenu below it, then a logout button, plus a hidden password popup built once in initView.
 * A menu row either pushes a page directly, goes through pushPersonalScreen, or opens the popup in
 * a mode. pushPersonalScreen emits personalScreenRequested and pushes a PersonalScreens page when
 * one is made. m_popViewTag records the popup's mode. confirmButtonPressed compares the typed text
 * with the password in UserInfoCache, then opens the change-password or salary page after a delay.
 * m_isBack, set only by the back button, tells viewWillDisappear whether the screen is being
 * dismissed or covered by a pushed page.
 */
#include "shell/personal/UserInfoViewController.h"

#include "core/session/UserInfoCache.h"
#include "core/ui/AppStyle.h"
#include "core/ui/CommonWebviewController.h"
#include "core/ui/FormKeys.h"
#include "core/ui/RoundPicture.h"
#include "core/ui/StyleRole.h"
#include "core/ui/UIViewController_TTPopupView.h"
#include "core/util/AppConfig.h"
#include "platform/ui/Images.h"
#include "platform/ui/MainQueue.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenSize.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/View.h"
#include "shell/account/AccountField.h"
#include "shell/account/AvatarSheet.h"
#include "shell/account/ChangePasswordViewController.h"
#include "shell/account/PerfectInformationViewController.h"
#include "shell/app/AppDelegate.h"
#include "shell/personal/ProfileHeader.h"
#include "shell/personal/SalaryViewController.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// These tags let a reused menu cell find its icon label and title label.
constexpr int kIconTag = 100;
constexpr int kTitleTag = 101;
// The password popup, and its field and tip as wide as its content.
constexpr int kPopupWidth = 270;
// For example, with a content inset of 20 the tip and the field are each 230 wide.
constexpr int kPopupContentWidth = kPopupWidth - 2 * AppStyle::kContentInset;
const QString kCellIdentifier = QStringLiteral("PERSONCELL");

// One menu row: its icon's image name and its title, both UTF-8 text.
struct MenuRow
{
    const char *icon;
    const char *title;
};

// Row order here is the order tableView_didSelectRowAtIndexPath switches on: 0 profile, 1 account
// security, 2 salary, 3 questions, 4 about, 5 QR code. Reordering entries means reordering that
// switch too.
constexpr MenuRow kMenu[UserInfoViewController::kRowCount] = {
    {"ic_修改资料", "修改资料"}, {"ic_账号安全", "账号安全"}, {"ic_我的工资", "我的工资"},
    {"ic_常见问题", "常见问题"}, {"ic_关于", "关于"},         {"ic_app二维码", "app二维码"},
};

} // namespace

UserInfoViewController::UserInfoViewController(QObject *parent) : CommonViewController(parent) {}

void UserInfoViewController::presentFrom(ViewController *presenter)
{
    auto *nav = new NavigationController(new UserInfoViewController);
    nav->setNavigationBarHidden(true);
    nav->setModalTransitionStyle(ModalTransitionStyle::FlipHorizontal);
    presenter->presentViewController(nav, true);
}

void UserInfoViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    // Reset on each load. Only pressBackBtn sets it to true, and viewWillDisappear reads it.
    m_isBack = false;
    setTitle(QStringLiteral("个人中心"));
    if (NavigationController *nav = navigationController())
        nav->setNavigationBarHidden(true);
    initView();
    // The sheet's callback receives the chosen picture. The head's remoteImageUrl property is
    // cleared, then the picture is scaled to 0.4 of each side and shown in the round head view.
    m_avatarSheet = new AvatarSheet(this, [this](const Image &picture) {
        RoundPicture *head = m_headView->headImageView();
        head->setProperty("remoteImageUrl", QVariant());
        head->setPixmap(QPixmap::fromImage(scaleImage_toScale(picture.bitmap(), 0.4)));
    });
}

void UserInfoViewController::initView()
{
    QWidget *root = view();
    m_headView = new ProfileHeader(root);
    connect(m_headView->backButton(), &QPushButton::clicked, this, &UserInfoViewController::pressBackBtn);
    setOwnBackButton(m_headView->backButton());
    connect(m_headView, &ProfileHeader::headImageTapped, this, &UserInfoViewController::tapHeadImageView);

    m_messageButton = new QPushButton(QStringLiteral("消息"), m_headView);
    // Placed in the header's top-right corner: 56 from the right edge and 52 wide, which leaves 4
    // to the edge.
    m_messageButton->setGeometry(ScreenSize::kWidth - 56, 4, 52, AppStyle::kTouchTarget);
    m_messageButton->setFlat(true);
    StyleRole::set(m_messageButton, StyleRole::BarTextButton, StyleRole::Callout);
    connect(m_messageButton, &QPushButton::clicked, this, &UserInfoViewController::messageButtonPressed);

    m_functionList = new TableView(root);
    m_functionList->setGeometry(0, ProfileHeader::kHeight, ScreenSize::kWidth, kRowCount * AppStyle::kRowHeight);
    m_functionList->setRowHeight(AppStyle::kRowHeight);
    m_functionList->setScrollEnabled(false);
    m_functionList->setDataSource(this);
    m_functionList->setDelegate(this);

    m_logoutButton = new QPushButton(QStringLiteral("退出登录"), root);
    StyleRole::set(m_logoutButton, StyleRole::PrimaryButton, StyleRole::Callout);
    // Logout sits 12 below the bottom of the six-row table, across the form's width.
    m_logoutButton->setGeometry(AppStyle::kFormMargin, ProfileHeader::kHeight + kRowCount * AppStyle::kRowHeight + 12,
                                AppStyle::kFormWidth, AppStyle::kTouchTarget);
    connect(m_logoutButton, &QPushButton::clicked, this, &UserInfoViewController::logout);

    // The popup is built once here and reused for both password checks.
    buildPopView();
}

void UserInfoViewController::buildPopView()
{
    // Parented to the view but hidden. The popup helper shows and dismisses it over the navigation
    // controller.
    m_popView = new QWidget;
    m_popView->setParent(view());
    m_popView->setAttribute(Qt::WA_StyledBackground);
    StyleRole::set(m_popView, StyleRole::Dialog);
    // Layout inside the 176-high popup: the tip at 14 (40 high), the field at 62, and both buttons
    // at 118.
    m_popView->resize(kPopupWidth, 176);
    m_popView->hide();

    m_tipLabel = new QLabel(m_popView);
    m_tipLabel->setAlignment(Qt::AlignCenter);
    m_tipLabel->setWordWrap(true);
    StyleRole::set(m_tipLabel, StyleRole::Text, StyleRole::Callout);
    m_tipLabel->setGeometry(AppStyle::kContentInset, 14, kPopupContentWidth, 40);

    m_passwordTextField = AccountField::make(QStringLiteral("请输入登录密码"), m_popView);
    m_passwordTextField->setEchoMode(QLineEdit::Password);
    m_passwordTextField->setGeometry(AppStyle::kContentInset, 62, kPopupContentWidth, AppStyle::kFieldHeight);

    m_cancelButton = new QPushButton(UIViewController_TTPopupView::kCancelTitle, m_popView);
    m_cancelButton->setGeometry(AppStyle::kContentInset, 118, AppStyle::kPopupButtonWidth, AppStyle::kTouchTarget);
    StyleRole::set(m_cancelButton, StyleRole::SecondaryButton, StyleRole::Callout);
    connect(m_cancelButton, &QPushButton::clicked, this, &UserInfoViewController::cancelButtonPressed);
    m_confirmButton = new QPushButton(QStringLiteral("确定"), m_popView);
    StyleRole::set(m_confirmButton, StyleRole::PrimaryButton, StyleRole::Callout);
    // Confirm mirrors cancel: aligned to the right edge with the same inset.
    m_confirmButton->setGeometry(kPopupWidth - AppStyle::kContentInset - AppStyle::kPopupButtonWidth, 118,
                                 AppStyle::kPopupButtonWidth, AppStyle::kTouchTarget);
    connect(m_confirmButton, &QPushButton::clicked, this, &UserInfoViewController::confirmButtonPressed);
    FormKeys::attach({m_passwordTextField}, m_confirmButton);
}

void UserInfoViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    if (NavigationController *nav = navigationController())
        nav->setNavigationBarHidden(true, true);
    // The header is refilled from the cache, with the staff number, each time the screen appears,
    // so it shows the cache as it is at that moment.
    const McUserModel user = UserInfoCache::shareApi()->mcUserModel().value_or(McUserModel{});
    m_headView->showUser(user, user.staffNo);
}

void UserInfoViewController::viewWillDisappear(bool animated)
{
    CommonViewController::viewWillDisappear(animated);
    // When the back button is dismissing the stack, the bar stays hidden. When a pushed page is
    // covering this screen, the bar is shown again for that page.
    if (!m_isBack) {
        if (NavigationController *nav = navigationController())
            nav->setNavigationBarHidden(false, true);
    }
}

void UserInfoViewController::pressBackBtn()
{
    // Must be set before the dismissal so that viewWillDisappear sees it.
    m_isBack = true;
    dismissViewController(true);
}

void UserInfoViewController::messageButtonPressed()
{
    pushPersonalScreen(PersonalScreens::Screen::MessageList);
}

void UserInfoViewController::pushPersonalScreen(PersonalScreens::Screen screen)
{
    emit personalScreenRequested(screen);
    if (ViewController *page = PersonalScreens::make(screen))
        navigationController()->pushViewController(page, true);
}

void UserInfoViewController::logout()
{
    // The session is signed out first; the login screen is shown only when an AppDelegate exists.
    UserInfoCache::shareApi()->signOut();
    if (AppDelegate *app = AppDelegate::shared())
        app->showLoginViewController();
}

int UserInfoViewController::tableView_numberOfRowsInSection(TableView *, int)
{
    return kRowCount;
}

TableViewCell *UserInfoViewController::tableView_cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(kCellIdentifier);
    // The icon and title labels are created only with a new cell; reused cells only get a new
    // pixmap and text.
    if (!cell) {
        cell = new TableViewCell(kCellIdentifier);
        auto *icon = new QLabel(cell);
        icon->setGeometry(20, 13, 24, 24);
        icon->setScaledContents(true);
        View::setTag(icon, kIconTag);
        auto *title = new QLabel(cell);
        title->setGeometry(65, 10, 100, 30);
        StyleRole::set(title, StyleRole::Text, StyleRole::Callout);
        View::setTag(title, kTitleTag);
        cell->setAccessoryType(TableViewCell::AccessoryType::DisclosureIndicator);
    }
    // The row index picks the kMenu entry. The table asks for kRowCount rows, which is the array's
    // length.
    const MenuRow &row = kMenu[indexPath.row];
    static_cast<QLabel *>(View::viewWithTag(cell, kIconTag))->setPixmap(Images::named(QString::fromUtf8(row.icon)));
    static_cast<QLabel *>(View::viewWithTag(cell, kTitleTag))->setText(QString::fromUtf8(row.title));
    return cell;
}

void UserInfoViewController::tableView_didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    NavigationController *nav = navigationController();
    switch (indexPath.row) {
    case 0:
        nav->pushViewController(new PerfectInformationViewController, true);
        break;
    case 1:
        showCheckPasswordFrom(kModifyPassword);
        break;
    case 2:
        showCheckPasswordFrom(kSalary);
        break;
    case 3: {
        auto *page = new CommonWebviewController;
        page->setTitle(QStringLiteral("常见问题"));
        // The questions page URL comes from AppConfig.
        page->setUrl(AppConfig::shared().faqUrl.toString());
        nav->pushViewController(page, true);
        break;
    }
    case 4:
        pushPersonalScreen(PersonalScreens::Screen::About);
        break;
    case 5:
        pushPersonalScreen(PersonalScreens::Screen::QRcode);
        break;
    default:
        break;
    }
}

void UserInfoViewController::showCheckPasswordFrom(const QString &mode)
{
    // The popup is presented first and then given its text. The field is cleared and focused each
    // time, so a previous entry never carries over.
    UIViewController_TTPopupView::presentPopupView_animationType(navigationController(), m_popView,
                                                                 UIViewController_TTPopupView::Fade);
    if (mode == kModifyPassword) {
        m_tipLabel->setText(QStringLiteral("你需要验证密码"));
        // Any mode other than kModifyPassword is treated as the salary check.
        m_popViewTag = kModifyPasswordTag;
    } else {
        m_tipLabel->setVisible(true);
        m_tipLabel->setText(QStringLiteral("目前只有一、二职级员工可以查询"));
        m_popViewTag = kSalaryTag;
    }
    m_passwordTextField->clear();
    m_passwordTextField->setFocus();
}

void UserInfoViewController::confirmButtonPressed()
{
    // The popup is dismissed whatever was typed. A wrong password shows an error on this screen
    // and leaves the popup closed.
    m_passwordTextField->clearFocus();
    UIViewController_TTPopupView::dismissPopupViewControllerWithanimationType(navigationController(),
                                                                              UIViewController_TTPopupView::Fade);
    // The tag is copied, so the delayed call opens the page chosen now even if the popup is
    // reopened in the meantime. Any other tag opens nothing.
    const int tag = m_popViewTag;
    if (tag != kModifyPasswordTag && tag != kSalaryTag)
        return;
    const QString stored = UserInfoCache::shareApi()->userPassword();
    // Without a stored password nothing matches, an empty text included.
    if (stored.isEmpty() || m_passwordTextField->text() != stored) {
        showErrorWithMessage(QStringLiteral("你输入的密码有误"));
        return;
    }
    QPointer<UserInfoViewController> self(this);
    // The page opens kOpenDelaySeconds (0.4 s) after the popup's dismissal starts. The QPointer
    // skips the call if this controller is gone by then.
    MainQueue::after(kOpenDelaySeconds, this, [self, tag] {
        if (!self)
            return;
        if (tag == kModifyPasswordTag)
            self->showChangePasswordView();
        else
            self->showSalaryView();
        // Cleared only after the page has been pushed, so the password does not stay in the field.
        self->m_passwordTextField->clear();
    });
}

void UserInfoViewController::cancelButtonPressed()
{
    m_passwordTextField->clearFocus();
    QPointer<UserInfoViewController> self(this);
    // Cancel only dismisses the popup, 0.2 s later; nothing is checked or opened. The QPointer
    // guards against a destroyed controller.
    MainQueue::after(kCancelDelaySeconds, this, [self] {
        if (self)
            UIViewController_TTPopupView::dismissPopupViewControllerWithanimationType(
                self->navigationController(), UIViewController_TTPopupView::Fade);
    });
}

void UserInfoViewController::showChangePasswordView()
{
    auto *change = new ChangePasswordViewController;
    change->setPageType(ChangePasswordViewController::kChangeBind);
    navigationController()->pushViewController(change, true);
}

void UserInfoViewController::showSalaryView()
{
    navigationController()->pushViewController(new SalaryViewController, true);
}

void UserInfoViewController::tapHeadImageView()
{
    // A picture chosen in the sheet reaches the callback set in viewDidLoad.
    m_avatarSheet->show();
}

QImage UserInfoViewController::scaleImage_toScale(const QImage &image, qreal scale)
{
    // Width and height are each multiplied by the same factor and rounded. For example, a 1000×750
    // picture at 0.4 becomes 400×300.
    return image.scaled(qRound(image.width() * scale), qRound(image.height() * scale), Qt::IgnoreAspectRatio,
                        Qt::SmoothTransformation);
}
