/*
 * Tests the shared screen base, CommonViewController, through a small Screen subclass that places
 * a button at a fixed spot and counts its clicks. A tap that fails to reach that button shows that
 * an overlay is blocking the screen. The fixtures put the screen inside a navigation stack or a
 * drawer in a visible window with instant animations, so layout and taps behave as they do in the
 * app. Timed tests rescale the animation clock and check state at a chosen animation time. The
 * tests cover layout under the bar, toasts, the loading indicator, delayed pops, bar items and the
 * drawer switches.
 */
#include "support/UiTest.h"

#include "core/model/TTModel.h"
#include "core/ui/CommonViewController.h"
#include "platform/ui/DrawerController.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Window.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {

class Screen : public CommonViewController
{
public:
    void viewDidLoad() override
    {
        CommonViewController::viewDidLoad();
        // initView runs after the base setup, so the button exists before any test reads it.
        initView();
    }
    void initView() override
    {
        button = new QPushButton("go", view());
        // A fixed geometry gives buttonPoint a stable target inside the view.
        button->setGeometry(100, 200, 120, 48);
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
    }
    QPushButton *button = nullptr;
    int clicks = 0;
};

// Lists every HUD on the view in the order allHUDsForView returns them, naming an indeterminate
// HUD "loading" and any other by its label. One comparison then shows both which toasts are up and
// whether a spinner remains.
QStringList overlayTexts(QWidget *view)
{
    QStringList texts;
    for (ProgressHUD *hud : ProgressHUD::allHUDsForView(view))
        texts.append(hud->mode() == ProgressHUD::Mode::Indeterminate ? QStringLiteral("loading") : hud->labelText());
    return texts;
}

class CommonScreenTest : public UiTest::InstantAnimations
{
protected:
    void SetUp() override
    {
        UiTest::InstantAnimations::SetUp();
        screen = new Screen;
        nav = new NavigationController(screen);
        window.setRootViewController(nav);
        window.makeKeyAndVisible();
    }
    // The button's centre in window coordinates.
    QPoint buttonPoint() const { return screen->button->mapTo(window.widget(), screen->button->rect().center()); }

    Window window;
    Screen *screen;
    NavigationController *nav;
};

TEST_F(CommonScreenTest, ViewStartsBelowTheBar)
{
    // The bar is 44 high, so on the 320 by 568 window the view starts at y 44 and takes the
    // remaining 568 - 44 = 524.
    EXPECT_EQ(screen->view()->geometry(), QRect(0, 44, 320, 524));
}

TEST_F(CommonScreenTest, TransportFailuresShowTheirToastByCode)
{
    // -1011 and -1009 each have their own message; the other three codes fall back to the general
    // failure text.
    const struct
    {
        int code;
        const char *text;
    } cases[] = {
        {-1011, "服务器连接失败"}, {-1009, "网络连接失败,请检查网络"}, {-1001, "网络请求失败"}, {-1016, "网络请求失败"},
        {3840, "网络请求失败"},
    };
    TTModel model;
    for (const auto &c : cases) {
        // Each failure adds a toast, and earlier ones may still be up, so only the last entry is
        // checked.
        screen->model_didFailLoadWithError(&model, TTError{TTErrorDomain::url, c.code, "detail"});
        EXPECT_EQ(overlayTexts(screen->view()).last(), QString::fromUtf8(c.text)) << c.code;
    }
}

TEST_F(CommonScreenTest, ToastBlocksTheScreenForOneAndAHalfSeconds)
{
    // Rescales the animation clock so the toast's life fits inside the waits below;
    // atAnimationTime looks at 1.3 s on that clock, before the 1.5 s end.
    Animation::setTimeScale(0.2);
    screen->showErrorWithMessage("错误");
    // A tap right after the toast appears must not reach the button, because the toast blocks
    // input while it is up.
    UiTest::tap(window.widget(), buttonPoint());
    EXPECT_EQ(screen->clicks, 0);
    ASSERT_TRUE(UiTest::atAnimationTime(1.3, [&] { EXPECT_EQ(overlayTexts(screen->view()), QStringList{"错误"}); }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return screen->view()->findChildren<ProgressHUD *>().isEmpty(); }, 2500));
    // Once every HUD is gone, the same tap gets through.
    UiTest::tap(window.widget(), buttonPoint());
    EXPECT_EQ(screen->clicks, 1);
}

TEST_F(CommonScreenTest, ToastTextIsPlain)
{
    // Markup in the message must show exactly as typed, not be rendered.
    screen->showSuccessWithMessage("<i>desc</i>");
    ProgressHUD *hud = ProgressHUD::HUDForView(screen->view());
    ASSERT_NE(hud, nullptr);
    bool plain = false;
    // Any label in the HUD may carry the text; it counts only if the text is unchanged and the
    // format is set to plain.
    for (QLabel *label : hud->findChildren<QLabel *>())
        plain = plain || (label->text() == "<i>desc</i>" && label->textFormat() == Qt::PlainText);
    EXPECT_TRUE(plain);
}

// hideLoading must take the indicator even when a toast was added after it; taking the toast
// would leave a spinner that blocks the screen for good.
TEST_F(CommonScreenTest, HideLoadingTakesTheLoadingIndicatorNeverAToast)
{
    screen->showLoading();
    screen->showErrorWithMessage("失败");
    screen->hideLoading();
    EXPECT_EQ(overlayTexts(screen->view()), QStringList{"失败"});

    // With only the toast left, a second hide must leave the toast alone.
    screen->hideLoading();
    EXPECT_EQ(overlayTexts(screen->view()), QStringList{"失败"}) << "no indicator left: nothing happens";
}

TEST_F(CommonScreenTest, EachShowLoadingNeedsItsOwnHideLoading)
{
    screen->showLoading();
    // Two shows followed by one hide must still leave a spinner that blocks taps.
    screen->showLoading();
    screen->hideLoading();
    // Runs pending deferred deletes so that any HUD scheduled for removal is really gone before
    // the tap.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    UiTest::tap(window.widget(), buttonPoint());
    EXPECT_EQ(screen->clicks, 0);
    screen->hideLoading();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    UiTest::tap(window.widget(), buttonPoint());
    EXPECT_EQ(screen->clicks, 1);
}

TEST_F(CommonScreenTest, ToastWithoutAViewGoesToTheKeyWindow)
{
    // A null view sends the toast to the key window's widget, the one set by makeKeyAndVisible.
    screen->show_icon_view("窗口", "ic_success", nullptr);
    EXPECT_EQ(overlayTexts(window.widget()), QStringList{"窗口"});
}

class DelayedPopTest : public CommonScreenTest
{
protected:
    void SetUp() override
    {
        CommonScreenTest::SetUp();
        detail = new Screen;
        // Pushed without animation so each test starts with exactly two screens, root below
        // detail.
        nav->pushViewController(detail, false);
        Animation::setTimeScale(0.2);
    }
    // A QPointer, so a test can see the detail screen become null once it is popped and deleted.
    QPointer<Screen> detail;
};

TEST_F(DelayedPopTest, PopsTheScreenOneSecondAfterTheToast)
{
    detail->showSuccessDelayPopPageWithMessage("成功");
    // At 0.8 s the detail screen is still on top; once the one-second delay has passed it must
    // give way to the root.
    ASSERT_TRUE(UiTest::atAnimationTime(0.8, [&] { EXPECT_EQ(nav->topViewController(), detail); }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return nav->topViewController() == screen; }, 2500));
}

// A screen the user opened during the second stays; only the screen that showed the toast goes.
TEST_F(DelayedPopTest, LeavesAScreenOpenedMeanwhile)
{
    detail->showSuccessDelayPopPageWithMessage("成功");
    auto *opened = new Screen;
    nav->pushViewController(opened, false);
    // At 1.5 s, past the pop time, the newly pushed screen is still on top and all three screens
    // remain.
    ASSERT_TRUE(UiTest::atAnimationTime(1.5, [&] {
        EXPECT_EQ(nav->topViewController(), opened);
        EXPECT_EQ(nav->viewControllers().size(), 3);
    }));
}

TEST_F(DelayedPopTest, DoesNothingWhenTheScreenIsAlreadyGone)
{
    detail->showSuccessDelayPopPageWithMessage("成功");
    // Popped by hand before the second passes; the pending pop must then leave the root where it
    // is.
    nav->popViewController(false);
    ASSERT_TRUE(UiTest::atAnimationTime(1.3, [&] {
        EXPECT_TRUE(detail.isNull());
        EXPECT_EQ(nav->topViewController(), screen);
    }));
}

TEST_F(CommonScreenTest, RightItemRunsItsActionAndCanBeRemoved)
{
    int taps = 0;
    // The screen is passed as the target, and the lambda is the action run on each tap.
    screen->setRightBarButtonItemWithTitle_target_action("筛选", screen, [&] { ++taps; });
    QAbstractButton *right = nav->navigationBar()->rightButton();
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(right->text(), "筛选");
    // The button's geometry is used directly as window coordinates, which holds because the bar
    // sits at the window's top left.
    UiTest::tap(window.widget(), right->geometry().center());
    EXPECT_EQ(taps, 1);
    screen->hideRightBarButtonItem();
    EXPECT_EQ(nav->navigationBar()->rightButton(), nullptr);
}

TEST_F(CommonScreenTest, ScreenFromAPushGetsABackItemThatDismissesItsStack)
{
    auto *message = new Screen;
    // Marking the screen as opened from a notification is what gives it the back item; a plain
    // push gets none, as checked below.
    message->setIsFromNotification(true);
    auto *stack = new NavigationController(message);
    // Presented in its own stack, so the back item must dismiss that stack rather than pop within
    // it.
    nav->presentViewController(stack, false);
    QAbstractButton *back = stack->navigationBar()->leftButton();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(message->navigationItem()->leftBarButtonItem()->objectName(), "ic_back");
    EXPECT_EQ(back->accessibleName(), "返回");
    EXPECT_GE(back->width(), 44);
    EXPECT_GE(back->height(), 44);
    // A finger off the arrow but inside the item still counts.
    UiTest::tap(window.widget(), back->mapTo(window.widget(), QPoint(back->width() - 2, back->height() - 2)));
    // After the dismissal, the original stack is again the window's topmost controller.
    EXPECT_EQ(window.topmostViewController(), nav);

    auto *plain = new Screen;
    nav->pushViewController(plain, false);
    EXPECT_EQ(plain->navigationItem()->leftBarButtonItem(), nullptr) << "only screens opened from a push";
}

class DrawerScreenTest : public UiTest::InstantAnimations
{
protected:
    void SetUp() override
    {
        UiTest::InstantAnimations::SetUp();
        screen = new Screen;
        drawer = new DrawerController(new NavigationController(screen), new ViewController);
        // A 180-wide left drawer with every open and close gesture on, so any change to the masks
        // comes from the screen under test.
        drawer->setMaximumLeftDrawerWidth(180);
        drawer->setOpenDrawerGestureModeMask(DrawerController::OpenAll);
        drawer->setCloseDrawerGestureModeMask(DrawerController::CloseAll);
        window.setRootViewController(drawer);
        window.makeKeyAndVisible();
    }
    Window window;
    Screen *screen;
    DrawerController *drawer;
};

TEST_F(DrawerScreenTest, DisabledGestureStopsSwipesButTheMenuItemStillToggles)
{
    screen->disableDrawerGesture();
    // Disabling leaves no open gesture at all, so the drag below must not open the drawer.
    EXPECT_EQ(drawer->openDrawerGestureModeMask(), 0);
    UiTest::drag(window.widget(), {100, 300}, {280, 300});
    EXPECT_FALSE(drawer->isLeftDrawerOpen());

    screen->setLeftMenuItemBar();
    QAbstractButton *menu = screen->navigationController()->navigationBar()->leftButton();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->accessibleName(), "菜单");
    // The menu item opens the drawer even with gestures off, and openLeftMenu on an open drawer
    // closes it, so the pair acts as a toggle.
    UiTest::tap(window.widget(), menu->mapTo(window.widget(), menu->rect().center()));
    EXPECT_TRUE(drawer->isLeftDrawerOpen());
    screen->openLeftMenu();
    EXPECT_FALSE(drawer->isLeftDrawerOpen());

    screen->enableDrawerGesture();
    // Enabling restores a nonzero mask under which the same drag now opens the drawer.
    EXPECT_EQ(drawer->openDrawerGestureModeMask(), 30);
    UiTest::drag(window.widget(), {100, 300}, {280, 300});
    EXPECT_TRUE(drawer->isLeftDrawerOpen());
}

// A screen shown over the drawer is not inside it: the drawer in the same window stays as it is.
TEST_F(DrawerScreenTest, DrawerSwitchesDoNothingOutsideTheDrawer)
{
    auto *over = new Screen;
    drawer->presentViewController(new NavigationController(over), false);
    // The presented screen is not inside the drawer, so it has no drawer controller and each
    // switch below must leave the drawer unchanged.
    EXPECT_EQ(over->drawerController(), nullptr);
    over->openLeftMenu();
    EXPECT_FALSE(drawer->isLeftDrawerOpen());
    over->disableDrawerGesture();
    EXPECT_EQ(drawer->openDrawerGestureModeMask(), DrawerController::OpenAll);
    // Set to OpenNone so that an enable which wrongly reached the drawer would show up as a
    // changed mask.
    drawer->setOpenDrawerGestureModeMask(DrawerController::OpenNone);
    over->enableDrawerGesture();
    EXPECT_EQ(drawer->openDrawerGestureModeMask(), DrawerController::OpenNone);
}

} // namespace
