/*
 * Tests what the Escape key does once EscapeKey::install has run. It answers the topmost dialog
 * through its cancel button, and closes the date picker and slide panels the way their own cancels
 * do. It also closes an open drawer and presses a screen's own back button once one is registered.
 * Otherwise it goes back one screen or dismisses a stack opened from a notification. The fixture
 * sends key presses the way the keyboard does, Listener records every answer, and most cases also
 * check that an Esc taken by an overlay does not pop the screen beneath it.
 */
#include "support/UiTest.h"

#include "core/ui/AlertViewHelp.h"
#include "core/ui/AppUpdateUtil.h"
#include "core/ui/CommonViewController.h"
#include "core/ui/EscapeKey.h"
#include "core/ui/TTDatepickerView.h"
#include "core/ui/UIViewController_TTPopupView.h"
#include "core/ui/UIView_TTFramePopupView.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/DrawerController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <optional>

namespace {

namespace Centred = UIViewController_TTPopupView;
namespace Frame = UIView_TTFramePopupView;

class Screen : public CommonViewController
{
public:
    explicit Screen(const QString &title = {}) { setTitle(title); }
};

// Hears every answer a dialog or the date picker gives.
class Listener : public QObject, public AlertViewDelegate, public ActionSheetDelegate, public TTDatepickerDelegate
{
public:
    QList<int> pressed;
    QStringList picker;
    // Called on every picker answer, so it must be set before the picker can answer.
    std::function<void()> pickerAnswered;
    void alertView_clickedButtonAtIndex(AlertView *, int index) override { pressed.append(index); }
    void actionSheet_clickedButtonAtIndex(ActionSheet *, int index) override { pressed.append(index); }
    void didSelectTime_formatDate(const QDateTime &, const QString &) override
    {
        picker << "set";
        pickerAnswered();
    }
    void didCancel() override
    {
        picker << "cancel";
        pickerAnswered();
    }
};

class EscapeKeyTest : public UiTest::InstantAnimations
{
protected:
    void SetUp() override
    {
        UiTest::InstantAnimations::SetUp();
        // Installed in SetUp, before any key press a test sends.
        EscapeKey::install();
        root = new Screen("root");
        nav = new NavigationController(root);
        window.setRootViewController(nav);
        window.makeKeyAndVisible();
    }
    void TearDown() override
    {
        // Deletes any dialog a test left visible, so the next test does not start with it on top.
        for (ButtonDialog *dialog : ButtonDialog::visibleDialogs())
            delete dialog;
        UiTest::InstantAnimations::TearDown();
    }

    // Esc as the keyboard sends it: to the focused control, else to the window.
    void pressEscape(bool autoRepeat = false)
    {
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : window.widget();
        // The release carries the same autoRepeat flag as the press, as a held key sends both.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(), autoRepeat);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier, QString(), autoRepeat);
        QApplication::sendEvent(target, &release);
    }

    Screen *pushScreen(const QString &title)
    {
        auto *screen = new Screen(title);
        nav->pushViewController(screen, false);
        return screen;
    }

    static bool noDialogs() { return ButtonDialog::visibleDialogs().isEmpty(); }

    Window window;
    Screen *root;
    NavigationController *nav;
    Listener listener;
};

struct DialogCase
{
    const char *name;
    // Shows the dialog with the listener as its delegate and the window widget as its host, and
    // returns it so the test can watch it close.
    std::function<ButtonDialog *(Listener *, QWidget *)> show;
    // The index the cancel press reports; none: the dialog has no cancel and stays.
    std::optional<int> cancelIndex;
};

TEST_F(EscapeKeyTest, ClosesEachDialogByItsCancelButtonOnly)
{
    // Cancel indices: each alert's cancel is index 0; the sheet's cancel comes after its two
    // choices, at index 2; the mandatory update has no cancel.
    const DialogCase cases[] = {
        {"one-button notice",
         [](Listener *l, QWidget *) { return AlertViewHelp::showAlertWith_delegate("连接失败,请重试", l); }, 0},
        {"question with a no",
         [](Listener *l, QWidget *) {
             auto *alert = new AlertView("提示", "是否取消该订单", l, "否", {"是"});
             alert->show();
             return alert;
         },
         0},
        {"action sheet",
         [](Listener *l, QWidget *host) {
             auto *sheet = new ActionSheet(QString(), l, "取消", QString(), {"拍照", "从相册中选择"});
             sheet->showInView(host);
             return sheet;
         },
         2},
        {"mandatory update",
         [](Listener *, QWidget *) { return AppUpdateUtil::shareApi()->showUpdateAppMust("请更新"); }, std::nullopt},
    };
    pushScreen("second");
    for (const DialogCase &c : cases) {
        SCOPED_TRACE(c.name);
        listener.pressed.clear();
        // A QPointer, so it turns null once the dialog deletes itself after answering, which the
        // wait below looks for.
        QPointer<ButtonDialog> dialog = c.show(&listener, window.widget());
        ASSERT_TRUE(ButtonDialog::visibleDialogs().contains(dialog));
        pressEscape();
        if (c.cancelIndex) {
            EXPECT_EQ(listener.pressed, QList<int>{*c.cancelIndex});
            EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog; }));
        } else {
            EXPECT_TRUE(listener.pressed.isEmpty());
            EXPECT_TRUE(ButtonDialog::visibleDialogs().contains(dialog));
            // Esc left the dialog up, so it is deleted here to keep it out of the next case.
            delete dialog;
        }
        EXPECT_EQ(nav->viewControllers().size(), 2) << "a dialog takes the key: no screen goes back under it";
    }
}

TEST_F(EscapeKeyTest, ClosesTheDatePickerAsItsCancelDoes)
{
    pushScreen("second");
    TTDatepickerView picker(QRect(0, 0, 300, 249));
    picker.setDelegate(&listener);
    // The popup is dismissed on any answer, as a caller would do; Esc must report a cancel, not a
    // set.
    listener.pickerAnswered = [&] { Centred::dismissPopupViewControllerWithanimationType(nav, Centred::Fade); };
    Centred::presentPopupView_animationType(nav, &picker, Centred::Fade);
    ASSERT_EQ(Centred::shownPopupView(window.widget()), &picker);

    pressEscape();
    EXPECT_EQ(listener.picker, QStringList{"cancel"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Centred::shownPopupView(window.widget()); }));
    EXPECT_EQ(nav->viewControllers().size(), 2);
}

TEST_F(EscapeKeyTest, APopupWithoutCancelStaysAsItDoesForTapsAroundIt)
{
    pushScreen("second");
    QWidget chooser;
    chooser.resize(233, 200);
    int chosen = 0;
    QObject::connect(new QPushButton("系统反馈", &chooser), &QPushButton::clicked, [&] { ++chosen; });
    // The chooser has no cancel of its own, so Esc must leave it up, just as a tap beside it does.
    Centred::presentPopupView_animationType(nav, &chooser, Centred::Fade);

    pressEscape();
    EXPECT_EQ(Centred::shownPopupView(window.widget()), &chooser);
    EXPECT_EQ(chosen, 0);
    EXPECT_EQ(nav->viewControllers().size(), 2);
    // Dismissed by hand before the stack-held chooser goes out of scope.
    Centred::dismissPopupViewControllerWithanimationType(nav, Centred::Fade);
}

TEST_F(EscapeKeyTest, SlidesAPanelOutAsATapOnItsBackdropDoes)
{
    pushScreen("second");
    QWidget *container = nav->topViewController()->view();
    auto *panel = new QWidget;
    panel->setGeometry(0, 0, 320, 200);
    auto *field = new QLineEdit(panel);
    int dismissed = 0;
    // The panel slides in over the second screen, and the lambda runs when it is dismissed.
    Frame::ttPresentFramePopupView_animationType_dismissed(container, panel, Frame::SlideTopBottom,
                                                           [&] { ++dismissed; });
    // With focus in the field, Esc is sent to the field first and must still reach the panel's
    // dismissal from there.
    field->setFocus();

    pressEscape();
    EXPECT_TRUE(QTest::qWaitFor([&] { return dismissed == 1; }));
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(nav->viewControllers().size(), 2);
}

TEST_F(EscapeKeyTest, GoesBackOneScreenAndDoesNothingOnAScreenWithoutABackItem)
{
    pushScreen("second");
    Screen *third = pushScreen("third");
    // Watches the popped screen to confirm that it is deleted, as a pop through the back item
    // deletes it.
    const QPointer<Screen> gone(third);
    pressEscape();
    EXPECT_EQ(nav->topViewController()->title(), "second");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !gone; })) << "popped as the back item pops";

    pressEscape();
    EXPECT_EQ(nav->topViewController(), root);
    // The root has no back item, so a further Esc changes nothing.
    pressEscape();
    EXPECT_EQ(nav->viewControllers(), QList<ViewController *>{root});
    EXPECT_EQ(window.topmostViewController(), nav);
}

TEST_F(EscapeKeyTest, AHeldKeyGoesBackOnce)
{
    pushScreen("second");
    pushScreen("third");
    pressEscape();
    // Auto-repeat presses are ignored, so holding the key goes back only one screen.
    pressEscape(true);
    pressEscape(true);
    EXPECT_EQ(nav->topViewController()->title(), "second");
}

TEST_F(EscapeKeyTest, BackItemOfAScreenFromAPushDismissesItsStack)
{
    auto *message = new Screen("message");
    message->setIsFromNotification(true);
    nav->presentViewController(new NavigationController(message), false);
    pressEscape();
    EXPECT_EQ(window.topmostViewController(), nav);
}

TEST_F(EscapeKeyTest, AScreenThatDrawsItsOwnBackButtonIsLeftByIt)
{
    Screen *centre = pushScreen("personal");
    // With the bar hidden its back item cannot be seen, so Esc must not go back through it.
    nav->setNavigationBarHidden(true);
    auto *back = new QPushButton(centre->view());
    back->show();
    int taps = 0;
    QObject::connect(back, &QPushButton::clicked, [&] { ++taps; });
    pressEscape();
    EXPECT_EQ(taps, 0) << "not its back button until the screen says so";
    EXPECT_EQ(nav->topViewController(), centre) << "the bar's back item is out of sight with the bar";

    // Once the button is registered, Esc presses it instead of using the bar's back item.
    centre->setOwnBackButton(back);
    pressEscape();
    EXPECT_EQ(taps, 1);
}

class EscapeKeyDrawerTest : public UiTest::InstantAnimations
{};

TEST_F(EscapeKeyDrawerTest, ClosesAnOpenDrawerAndNothingMore)
{
    // This fixture builds its window inside the test, so install is called here rather than in a
    // SetUp.
    EscapeKey::install();
    Window window;
    auto *centre = new NavigationController(new Screen("list"));
    auto *drawer = new DrawerController(centre, new ViewController);
    window.setRootViewController(drawer);
    window.makeKeyAndVisible();
    drawer->openLeftDrawer(false);
    ASSERT_TRUE(drawer->isLeftDrawerOpen());

    QTest::keyClick(window.widget(), Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !drawer->isLeftDrawerOpen(); }));
    // With the drawer already closed, a second Esc changes nothing: the centre stack's single
    // screen has no back item to pop.
    QTest::keyClick(window.widget(), Qt::Key_Escape);
    EXPECT_FALSE(drawer->isLeftDrawerOpen());
    EXPECT_EQ(centre->viewControllers().size(), 1);
}

} // namespace
