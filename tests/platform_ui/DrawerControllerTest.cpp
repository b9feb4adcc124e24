/*
 * Exercises DrawerController through synthetic drags and taps on a window whose root is a drawer
 * wrapping a navigation stack, with a recording view controller in the centre and another as the
 * left drawer. Each test starts with the drawer closed, a 180-pixel drawer width and every open
 * and close gesture enabled. Appearance hooks are written to a shared log, which is cleared after
 * the window first shows, so tests only see the hooks their own actions cause. Drawer state is
 * checked through isLeftDrawerOpen and centerOffset, which is 180 when open and 0 when closed.
 */
#include "RecordingViewController.h"
#include "support/UiTest.h"

#include "platform/ui/DrawerController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

#include <QPushButton>

namespace {

// Fixture that builds the drawer and shows it, with animations finishing at once unless a test
// sets a real time scale.
class DrawerTest : public UiTest::InstantAnimations
{
protected:
    void SetUp() override
    {
        UiTest::InstantAnimations::SetUp();
        centre = new RecordingViewController("C", &log);
        left = new RecordingViewController("L", &log);
        // The centre is wrapped in a NavigationController so there is a navigation bar that the
        // bar-panning gesture mode can act on.
        drawer = new DrawerController(new NavigationController(centre), left);
        drawer->setMaximumLeftDrawerWidth(180);
        drawer->setOpenDrawerGestureModeMask(DrawerController::OpenAll);
        drawer->setCloseDrawerGestureModeMask(DrawerController::CloseAll);
        window.setRootViewController(drawer);
        window.makeKeyAndVisible();
        // Clearing after makeKeyAndVisible drops the first load and appear hooks, so later log
        // checks only see the test's own effects.
        log.clear();
    }
    // Synthetic touches go to the window's top-level widget, so the drawer's gesture handling sees
    // them as a user would.
    QWidget *root() const { return window.widget(); }

    QStringList log;
    Window window;
    RecordingViewController *centre;
    RecordingViewController *left;
    DrawerController *drawer;
};

// One row of the gesture table: the open mask in force, where the drag starts, whether the drawer
// should end up open, and a label printed on failure.
struct DragCase
{
    DrawerController::OpenGestures mask;
    QPoint from;
    bool opens;
    const char *what;
};

TEST_F(DrawerTest, OpeningDragsFollowTheMask)
{
    // Points at x 100 are mid-view and at x 5 are at the left edge; y 20 lies on the bar and y 300
    // below it, so each mask is checked both where it should and should not react.
    const DragCase cases[] = {
        {DrawerController::OpenAll, {100, 300}, true, "all: a drag on the centre view"},
        {DrawerController::OpenNone, {100, 300}, false, "none: a drag on the centre view"},
        {DrawerController::OpenNone, {5, 300}, false, "none: a drag from the edge"},
        {DrawerController::OpenNone, {100, 20}, false, "none: a drag on the bar"},
        {DrawerController::OpenBezelPanningCenterView, {5, 300}, true, "bezel: from the edge"},
        {DrawerController::OpenBezelPanningCenterView, {100, 300}, false, "bezel: from the middle"},
        {DrawerController::OpenPanningNavigationBar, {100, 20}, true, "bar: on the bar"},
        {DrawerController::OpenPanningNavigationBar, {100, 300}, false, "bar: below the bar"},
    };
    for (const DragCase &c : cases) {
        // Closing without animation first makes each case start from the same closed state,
        // whatever the previous case left.
        drawer->closeDrawer(false);
        drawer->setOpenDrawerGestureModeMask(c.mask);
        // Every drag moves 150 pixels to the right, more than half the 180-pixel width, so an
        // allowed gesture opens the drawer fully.
        UiTest::drag(root(), c.from, c.from + QPoint(150, 0));
        EXPECT_EQ(drawer->isLeftDrawerOpen(), c.opens) << c.what;
        EXPECT_EQ(drawer->centerOffset(), c.opens ? 180 : 0) << c.what;
    }
}

TEST_F(DrawerTest, ShortDragSnapsBackAndLongDragCloses)
{
    // A 50-pixel drag is less than half of 180, so the drawer snaps back closed.
    UiTest::drag(root(), {100, 300}, {150, 300});
    EXPECT_FALSE(drawer->isLeftDrawerOpen()) << "less than half the width";

    drawer->openLeftDrawer(false);
    // Dragging 190 pixels left from an open drawer at offset 180 brings it past closed, so it
    // shuts.
    UiTest::drag(root(), {250, 300}, {60, 300});
    EXPECT_FALSE(drawer->isLeftDrawerOpen());
}

TEST_F(DrawerTest, DragOverAButtonDoesNotClickIt)
{
    // The button is a child of the centre view, so the drag starts on top of it.
    auto *button = new QPushButton("x", centre->view());
    button->setGeometry(50, 200, 200, 60);
    button->show();
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    UiTest::drag(root(), {100, 230}, {260, 230});
    EXPECT_TRUE(drawer->isLeftDrawerOpen());
    EXPECT_EQ(clicks, 0);
    // The drag must open the drawer without clicking the button or leaving it pressed.
    EXPECT_FALSE(button->isDown());
}

TEST_F(DrawerTest, ToggleSlidesOverTimeAndCompletes)
{
    // A real time scale makes the slide take time, so the offset can be sampled partway through.
    Animation::setTimeScale(1.0);
    bool finished = false;
    drawer->toggleLeftDrawer(true, [&](bool f) { finished = f; });
    // The open state changes as soon as the toggle starts, before the slide has finished.
    EXPECT_TRUE(drawer->isLeftDrawerOpen());
    ASSERT_TRUE(
        UiTest::atAnimationTime(DrawerController::kSlideSeconds / 4, [&] { EXPECT_LT(drawer->centerOffset(), 180); }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return finished; }, 2500));
    EXPECT_EQ(drawer->centerOffset(), 180);
    // Once open, the left view fills the drawer width and the full 568-pixel window height.
    EXPECT_EQ(left->view()->geometry(), QRect(0, 0, 180, 568));
    EXPECT_TRUE(log.contains("L.didAppear"));
}

TEST_F(DrawerTest, TapOnTheCentreClosesOnlyWhenTheCloseMaskAllows)
{
    // Opening without animation lets the close-mask checks start at once from a fully open drawer.
    drawer->openLeftDrawer(false);
    drawer->setCloseDrawerGestureModeMask(DrawerController::CloseNone);
    UiTest::tap(root(), {250, 300});
    EXPECT_TRUE(drawer->isLeftDrawerOpen());

    drawer->setCloseDrawerGestureModeMask(DrawerController::CloseAll);
    UiTest::tap(root(), {250, 300});
    EXPECT_FALSE(drawer->isLeftDrawerOpen());
    EXPECT_TRUE(log.contains("L.didDisappear"));
}

TEST_F(DrawerTest, NewCentreReplacesTheOldAndClosesTheDrawer)
{
    drawer->openLeftDrawer(false);
    QPointer<ViewController> old = drawer->centerViewController();
    auto *next = new NavigationController(new RecordingViewController("N", &log));
    bool completed = false;
    // Animated is requested, but with instant animations the completion has already run when the
    // call returns.
    drawer->setCenterViewController(next, true, [&](bool) { completed = true; });
    EXPECT_TRUE(completed);
    EXPECT_FALSE(drawer->isLeftDrawerOpen());
    EXPECT_EQ(drawer->centerViewController(), next);
    EXPECT_TRUE(log.contains("N.didAppear"));
    // The replaced centre is released with a deferred delete, so posted deletions are flushed
    // before checking that the guarded pointer is cleared.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(old.isNull());
}

} // namespace
