/*
 * Implements the shared screen behaviour. Title-bar items are BarButtonItems whose triggers call
 * back into the screen. m_backItem is remembered so that pressBackItem() can tell the screen's own
 * back item from the bar's. Overlays are ProgressHUDs created on the view and found again through
 * ProgressHUD::allHUDsForView, and the drawer is reached by walking up the parent view
 * controllers.
 */
#include "core/ui/CommonViewController.h"

#include "core/wire/Refusal.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/DrawerController.h"
#include "platform/ui/Images.h"
#include "platform/ui/MainQueue.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <QAbstractButton>
#include <QLabel>

CommonViewController::CommonViewController(QObject *parent) : ViewController(parent) {}

void CommonViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    // Read only here, so setIsFromNotification must come before the view loads.
    if (m_isFromNotification)
        setBackItemBar();
    setEdgesForExtendedLayout({});
}

void CommonViewController::setBackItemBar()
{
    m_backItem =
        BarButtonItem::withImageNamed(QStringLiteral("ic_back"), QStringLiteral("返回"))->onTriggered(this, [this] {
            back();
        });
    navigationItem()->setLeftBarButtonItem(m_backItem);
}

void CommonViewController::back()
{
    // The completion is empty: nothing runs after the dismissal.
    dismissViewController(true, {});
}

void CommonViewController::setLeftMenuItemBar()
{
    navigationItem()->setLeftBarButtonItem(
        BarButtonItem::withImageNamed(QStringLiteral("ic_menu"), QStringLiteral("菜单"))->onTriggered(this, [this] {
            openLeftMenu();
        }));
}

void CommonViewController::openLeftMenu()
{
    if (DrawerController *drawer = drawerController())
        drawer->toggleLeftDrawer(true);
}

void CommonViewController::setRightBarButtonItemWithTitle_target_action(const QString &title, QObject *target,
                                                                        std::function<void()> action)
{
    navigationItem()->setRightBarButtonItem((new BarButtonItem(title))->onTriggered(target, std::move(action)));
}

void CommonViewController::hideRightBarButtonItem()
{
    navigationItem()->setRightBarButtonItem(nullptr);
}

void CommonViewController::setOwnBackButton(QAbstractButton *button)
{
    m_ownBackButton = button;
}

bool CommonViewController::pressBackItem()
{
    QAbstractButton *button = nullptr;
    if (m_ownBackButton && m_ownBackButton->isVisible()) {
        button = m_ownBackButton;
    } else if (NavigationController *nav = navigationController();
               nav && nav->topViewController() == this && !nav->isNavigationBarHidden()) {
        NavigationBar *bar = nav->navigationBar();
        // When the screen set its own ic_back item, the bar shows it as its left button; otherwise
        // the bar's back button is the one a tap would use.
        const bool ownItem = m_backItem && navigationItem()->leftBarButtonItem() == m_backItem;
        button = ownItem ? bar->leftButton() : bar->backButton();
    }
    if (!button || !button->isEnabled())
        return false;
    // Clicking the button runs the same handler a tap does, so Esc takes no separate path.
    button->click();
    return true;
}

DrawerController *CommonViewController::drawerController() const
{
    // The nearest drawer up the parent chain wins.
    for (ViewController *c = parentViewController(); c; c = c->parentViewController()) {
        if (auto *drawer = qobject_cast<DrawerController *>(c))
            return drawer;
    }
    return nullptr;
}

void CommonViewController::disableDrawerGesture()
{
    if (DrawerController *drawer = drawerController())
        drawer->setOpenDrawerGestureModeMask(DrawerController::OpenNone);
}

void CommonViewController::enableDrawerGesture()
{
    if (DrawerController *drawer = drawerController())
        drawer->setOpenDrawerGestureModeMask(DrawerController::OpenAll);
}

void CommonViewController::show_icon_view(const QString &message, const QString &icon, QWidget *view)
{
    QWidget *target = view;
    if (!target && Window::keyWindow())
        target = Window::keyWindow()->widget();
    if (!target)
        return;
    auto *hud = new ProgressHUD(target);
    // Only a toast on the whole window is raised to the top layer.
    if (!view)
        View::markTopLayer(hud);
    auto *image = new QLabel;
    image->setPixmap(Images::named(icon));
    hud->setCustomView(image);
    hud->setMode(ProgressHUD::Mode::CustomView);
    hud->setLabelText(message);
    hud->setRemoveFromSuperViewOnHide(true);
    hud->show(true);
    // The delayed hide, together with removeFromSuperViewOnHide, takes the toast away after
    // kToastSeconds without the screen keeping a reference to it.
    hud->hide(true, kToastSeconds);
}

void CommonViewController::showErrorWithMessage(const QString &message)
{
    show_icon_view(message, QStringLiteral("ic_error"), view());
}

void CommonViewController::showSuccessWithMessage(const QString &message)
{
    show_icon_view(message, QStringLiteral("ic_success"), view());
}

void CommonViewController::showSuccessDelayPopPageWithMessage(const QString &message)
{
    showSuccessWithMessage(message);
    // The screen may be gone before the delay ends; the QPointer turns that case into a no-op.
    QPointer<CommonViewController> self(this);
    MainQueue::after(kPopDelaySeconds, this, [self] {
        if (!self)
            return;
        NavigationController *nav = self->navigationController();
        // If another screen was pushed meanwhile, popping would remove that one instead, so
        // nothing is popped.
        if (nav && nav->topViewController() == self)
            nav->popViewController(true);
    });
}

void CommonViewController::showLoading()
{
    ProgressHUD::showHUDAddedTo(view(), true);
}

void CommonViewController::hideLoading()
{
    const auto huds = ProgressHUD::allHUDsForView(view());
    // Searching from the back picks the last spinner added. Only Indeterminate huds are spinners,
    // since toasts use CustomView, and at most one is hidden per call.
    for (auto it = huds.rbegin(); it != huds.rend(); ++it) {
        if ((*it)->mode() == ProgressHUD::Mode::Indeterminate) {
            (*it)->setRemoveFromSuperViewOnHide(true);
            (*it)->hide(true);
            return;
        }
    }
}

void CommonViewController::model_didFailLoadWithError(TTModel *, const TTError &error)
{
    showErrorWithMessage(failureMessageForErrorCode(error.code));
}

QString CommonViewController::failureMessageForErrorCode(int code)
{
    // badServerResponse uses the shared text from badReplyText(), a missing connection gets its
    // own text, and every other code gets the generic one.
    switch (code) {
    case URLErrorCode::badServerResponse:
        return badReplyText();
    case URLErrorCode::notConnectedToInternet:
        return QStringLiteral("网络连接失败,请检查网络");
    default:
        return QStringLiteral("网络请求失败");
    }
}
