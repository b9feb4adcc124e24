#pragma once

#include "core/model/TTModelDelegate.h"
#include "platform/ui/ViewController.h"

#include <QPointer>
#include <functional>

class DrawerController;
class QAbstractButton;

// Base of every screen: the common view set-up, title-bar items, the home drawer's switch,
// toasts, a blocking loading indicator and the default failure toasts of request observers.
// It keeps no reference to its overlays: they live in the screen's view and are found there.
class CommonViewController : public ViewController, public TTModelDelegate
{
    Q_OBJECT
public:
    static constexpr double kToastSeconds = 1.5;
    static constexpr double kPopDelaySeconds = 1.0;

    explicit CommonViewController(QObject *parent = nullptr);

    // Screens with a viewDidLoad of their own call this first, then initView().
    void viewDidLoad() override;
    // Builds the screen's views; empty here.
    virtual void initView() {}

    // Set by the push entry before the view loads; read once, when it loads.
    bool isFromNotification() const { return m_isFromNotification; }
    void setIsFromNotification(bool fromNotification) { m_isFromNotification = fromNotification; }

    // Title-bar items.
    void setBackItemBar();
    // Dismisses, animated, the modal stack that holds the screen.
    void back();
    void setLeftMenuItemBar();
    void openLeftMenu();
    // A right item that runs `action` while `target` lives; replaces any right item.
    void setRightBarButtonItemWithTitle_target_action(const QString &title, QObject *target,
                                                      std::function<void()> action);
    template <typename T>
    void setRightBarButtonItemWithTitle_target_action(const QString &title, T *target, void (T::*action)())
    {
        setRightBarButtonItemWithTitle_target_action(title, target, [target, action] { (target->*action)(); });
    }
    void hideRightBarButtonItem();

    // The desktop's Esc with nothing popped up: does what a tap on the screen's back item does
    // (the "ic_back" item, the bar's own back item, or a back button the screen draws itself).
    // False, and nothing happens, on a screen that shows none.
    bool pressBackItem();
    // A screen that draws its own title bar names its back button here.
    void setOwnBackButton(QAbstractButton *button);

    // The home drawer's opening gestures; nothing outside the drawer.
    void disableDrawerGesture();
    void enableDrawerGesture();
    // The first drawer container in the parent chain, or null.
    DrawerController *drawerController() const;

    // A toast with an icon on `view` (the key window when null); it blocks the view's input
    // and goes after 1.5 s. Toasts stack, each going after its own time.
    void show_icon_view(const QString &message, const QString &icon, QWidget *view = nullptr);
    void showErrorWithMessage(const QString &message);
    void showSuccessWithMessage(const QString &message);
    // The success toast, then 1.0 s later this screen is popped, but only if it is still the
    // top of its navigation stack then: a screen opened meanwhile stays.
    void showSuccessDelayPopPageWithMessage(const QString &message);
    // One spinner overlay per call, blocking the screen until a matching hideLoading().
    void showLoading();
    // Hides the most recent loading indicator of the view; toasts are never taken for it.
    void hideLoading();

    // Request observer default: a failure toast chosen by the error code; the other events do
    // nothing unless a screen says otherwise.
    void model_didFailLoadWithError(TTModel *model, const TTError &error) override;
    // The failure toast's text for a transport error code.
    static QString failureMessageForErrorCode(int code);

private:
    bool m_isFromNotification = false;
    QPointer<BarButtonItem> m_backItem;
    QPointer<QAbstractButton> m_ownBackButton;
};
