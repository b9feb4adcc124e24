/*
 * Turns an unmodified Esc in the key window into closing whatever is on top. An application-wide
 * event filter, installed once, passes the first press to press(). press() tries, in order, a
 * visible dialog, a popup, a framed panel, the first open left drawer on the way down the
 * containers, and last the top screen's back item.
 */
#include "core/ui/EscapeKey.h"

#include "core/ui/CommonViewController.h"
#include "core/ui/UIViewController_TTPopupView.h"
#include "core/ui/UIView_TTFramePopupView.h"
#include "platform/ui/ButtonDialog.h"
#include "platform/ui/DrawerController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

// Dialogs cover the window: the last one shown is on top.
ButtonDialog *topDialog(QWidget *window)
{
    const QList<ButtonDialog *> dialogs = ButtonDialog::visibleDialogs();
    for (auto it = dialogs.rbegin(); it != dialogs.rend(); ++it) {
        if ((*it)->window() == window)
            return *it;
    }
    return nullptr;
}

} // namespace

void EscapeKey::install()
{
    static EscapeKey *filter = [] {
        auto *f = new EscapeKey;
        f->setParent(qApp);
        // Filtering on qApp sees key events for every object.
        qApp->installEventFilter(f);
        return f;
    }();
    Q_UNUSED(filter)
}

bool EscapeKey::press(Window *window)
{
    QWidget *root = window->widget();
    if (ButtonDialog *dialog = topDialog(root)) {
        // A dialog without a cancel button waits for one of its own buttons, as it does for taps.
        dialog->pressCancelButton();
        return true;
    }
    if (UIViewController_TTPopupView::cancelShownPopup(root))
        return true;
    if (UIView_TTFramePopupView::dismissShownPanel(root))
        return true;
    // Down the containers to the screen on top, closing the first open drawer on the way.
    ViewController *screen = window->topmostViewController();
    // Only drawer and navigation containers are walked; any other view controller is taken as the
    // screen.
    while (screen) {
        if (auto *drawer = qobject_cast<DrawerController *>(screen)) {
            if (drawer->isLeftDrawerOpen()) {
                drawer->closeDrawer(true);
                return true;
            }
            screen = drawer->centerViewController();
        } else if (auto *nav = qobject_cast<NavigationController *>(screen)) {
            screen = nav->topViewController();
        } else {
            break;
        }
    }
    auto *top = qobject_cast<CommonViewController *>(screen);
    return top && top->pressBackItem();
}

bool EscapeKey::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    Window *window = Window::keyWindow();
    // Keys for other windows, or keys pressed when there is no key window, pass on untouched.
    if (!widget || !window || widget->window() != window->widget())
        return false;
    // Auto-repeats are swallowed without acting, so holding Esc closes one layer, not several.
    if (!key->isAutoRepeat())
        press(window);
    return true;
}
