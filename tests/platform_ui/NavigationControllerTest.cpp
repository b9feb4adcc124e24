/*
 * Exercises NavigationController inside a window: lazy view loading, the order of appearance hooks
 * on push and pop, the navigation bar and its items, the toolbar, and how view frames follow the
 * bars. SetUp builds a stack whose root is the recording controller A but does not show the
 * window, so one test can check the first load itself; the rest call show, which also clears the
 * log. Popped controllers are released through deferred deletion and checked through guarded
 * pointers after posted deletions are flushed. Tests that change the process-wide bar appearance
 * save it first and put it back at the end.
 */
#include "RecordingViewController.h"
#include "support/UiTest.h"

#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/Window.h"

#include <QLabel>
#include <QPointer>

namespace {

class NavigationTest : public UiTest::InstantAnimations
{
protected:
    void SetUp() override
    {
        UiTest::InstantAnimations::SetUp();
        root = new RecordingViewController("A", &log);
        nav = new NavigationController(root);
        window.setRootViewController(nav);
    }
    // Shows the window and then clears the log, so tests only see the hooks caused by their own
    // actions.
    void show()
    {
        window.makeKeyAndVisible();
        log.clear();
    }

    QStringList log;
    Window window;
    RecordingViewController *root;
    NavigationController *nav;
};

TEST_F(NavigationTest, ViewLoadsOnceAndOnlyWhenFirstShown)
{
    auto *lazy = new RecordingViewController("L", &log);
    EXPECT_FALSE(lazy->isViewLoaded());
    // Repeated view() calls must load only once.
    lazy->view();
    lazy->view();
    EXPECT_EQ(log, QStringList{"L.load"});
    delete lazy;

    log.clear();
    window.makeKeyAndVisible();
    // Showing the window loads the root lazily and runs its appear hooks once.
    EXPECT_EQ(log, (QStringList{"A.load", "A.willAppear", "A.didAppear"}));
}

TEST_F(NavigationTest, PushAndPopRunTheHooksInOrder)
{
    show();
    auto *b = new RecordingViewController("B", &log);
    nav->pushViewController(b, true);
    // The pushed view loads first, then the disappear and appear hooks interleave, will before
    // did.
    EXPECT_EQ(log, (QStringList{"B.load", "A.willDisappear", "B.willAppear", "A.didDisappear", "B.didAppear"}));
    EXPECT_EQ(nav->topViewController(), b);
    EXPECT_EQ(b->navigationController(), nav);
    EXPECT_EQ(b->parentViewController(), nav);

    log.clear();
    QPointer<ViewController> popped = nav->popViewController(true);
    EXPECT_EQ(popped, b);
    EXPECT_EQ(log, (QStringList{"B.willDisappear", "A.willAppear", "B.didDisappear", "A.didAppear"}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(popped.isNull()) << "a popped screen is deleted";
    // Popping when only the root remains does nothing and returns null.
    EXPECT_EQ(nav->popViewController(true), nullptr) << "the root stays";
}

TEST_F(NavigationTest, AnimatedPushSlidesInAndAppearsWhenTheSlideEnds)
{
    Animation::setTimeScale(1.0);
    show();
    auto *b = new RecordingViewController("B", &log);
    nav->pushViewController(b, true);
    ASSERT_TRUE(UiTest::atAnimationTime(0.1, [&] {
        // At 0.1 seconds of real time the pushed view is still right of its final x of 0, and its
        // didAppear has not fired.
        EXPECT_GT(b->view()->x(), 0) << "still sliding in from the right";
        EXPECT_FALSE(log.contains("B.didAppear"));
    }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return log.contains("B.didAppear"); }, 2500));
    EXPECT_EQ(b->view()->x(), 0);
    EXPECT_FALSE(root->view()->isVisible());
}

TEST_F(NavigationTest, PopToRootDropsEveryScreenAbove)
{
    show();
    QPointer<ViewController> b = new RecordingViewController("B", &log);
    QPointer<ViewController> c = new RecordingViewController("C", &log);
    nav->pushViewController(b, false);
    nav->pushViewController(c, false);
    log.clear();
    const auto popped = nav->popToRootViewController(true);
    EXPECT_EQ(popped.size(), 2);
    // Only the top screen C gets disappear hooks; the middle screen B is dropped without ever
    // showing again.
    EXPECT_EQ(log, (QStringList{"C.willDisappear", "A.willAppear", "C.didDisappear", "A.didAppear"}))
        << "the middle screen never shows again";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(b.isNull());
    EXPECT_TRUE(c.isNull());
    EXPECT_EQ(nav->viewControllers(), QList<ViewController *>{root});
}

TEST_F(NavigationTest, BarShowsTitleItemsAndABackItemThatPops)
{
    show();
    int rightTaps = 0;
    auto *b = new RecordingViewController("B", &log);
    // The item's callback is tied to b, and the title here is Chinese text, checking that
    // non-ASCII titles reach the button unchanged.
    b->navigationItem()->setRightBarButtonItem((new BarButtonItem("筛选"))->onTriggered(b, [&] { ++rightTaps; }));
    nav->pushViewController(b, false);

    NavigationBar *bar = nav->navigationBar();
    EXPECT_EQ(bar->titleLabel()->text(), "B");
    // The title is shown as plain text, so markup in a title is not rendered.
    EXPECT_EQ(bar->titleLabel()->textFormat(), Qt::PlainText);
    ASSERT_NE(bar->rightButton(), nullptr);
    EXPECT_EQ(bar->rightButton()->text(), "筛选");
    ASSERT_NE(bar->leftButton(), nullptr) << "a pushed screen gets a back item";

    UiTest::tap(window.widget(), bar->rightButton()->geometry().center());
    EXPECT_EQ(rightTaps, 1);
    b->setTitle("B2");
    // Changing the title of the top controller updates the bar at once.
    EXPECT_EQ(bar->titleLabel()->text(), "B2");

    // Tapping the back item pops B, and the root then has no back item.
    UiTest::tap(window.widget(), bar->leftButton()->geometry().center());
    EXPECT_EQ(nav->topViewController(), root);
    EXPECT_EQ(bar->leftButton(), nullptr) << "the root has no back item";
}

TEST_F(NavigationTest, BackTitleCanBeMovedOutOfSight)
{
    show();
    NavigationBar::Appearance saved = NavigationBar::appearance();
    // The appearance is process-wide, so it is saved above and restored at the end.
    NavigationBar::appearance().backButtonTitleHidden = true;
    auto *b = new RecordingViewController("B", &log);
    nav->pushViewController(b, false);
    ASSERT_NE(nav->navigationBar()->leftButton(), nullptr);
    EXPECT_TRUE(nav->navigationBar()->leftButton()->text().isEmpty());
    EXPECT_FALSE(nav->navigationBar()->leftButton()->icon().isNull()) << "the arrow stays";
    NavigationBar::appearance() = saved;
}

TEST_F(NavigationTest, ViewFramesFollowBarsAndExtendedEdges)
{
    show();
    // With default extended edges, the view fills the whole 320x568 window under the bars.
    EXPECT_EQ(root->view()->geometry(), QRect(0, 0, 320, 568)) << "by default the view runs under the bars";
    root->setEdgesForExtendedLayout({});
    // With no extended edges, the view starts below the 44-pixel bar: 568 - 44 = 524 high.
    EXPECT_EQ(root->view()->geometry(), QRect(0, 44, 320, 524));

    auto *back = new BarButtonItem("back");
    root->setToolbarItems({back, BarButtonItem::flexibleSpace(), new BarButtonItem("stop")});
    // Setting toolbar items does not show the toolbar on its own.
    EXPECT_TRUE(nav->isToolbarHidden());
    nav->setToolbarHidden(false, true);
    EXPECT_TRUE(nav->toolbar()->isVisible());
    // The 44-pixel toolbar sits at the bottom, y = 568 - 44 = 524.
    EXPECT_EQ(nav->toolbar()->geometry(), QRect(0, 524, 320, 44));
    // With both bars showing, the view keeps 568 - 44 - 44 = 480 pixels.
    EXPECT_EQ(root->view()->geometry(), QRect(0, 44, 320, 480));
    EXPECT_NE(nav->toolbar()->buttonForItem(back), nullptr);

    nav->setNavigationBarHidden(true);
    EXPECT_FALSE(nav->navigationBar()->isVisible());
    // Hiding the bar lets the view start at the top again.
    EXPECT_EQ(root->view()->geometry().top(), 0);
}

TEST_F(NavigationTest, ToolbarSlidesInAndOutWhenAnimated)
{
    show();
    Animation::setTimeScale(1.0);
    Toolbar *toolbar = nav->toolbar();
    nav->setToolbarHidden(false, true);
    EXPECT_FALSE(nav->isToolbarHidden());
    // isToolbarHidden changes at once, while the toolbar starts below its final y of 524 and
    // slides up to it.
    EXPECT_GT(toolbar->y(), 524) << "comes up from below the bottom edge";
    EXPECT_TRUE(QTest::qWaitFor([&] { return toolbar->y() == 524; }, 2500));

    nav->setToolbarHidden(true, true);
    EXPECT_TRUE(nav->isToolbarHidden());
    // After hiding, the toolbar stays visible until its slide-out ends.
    EXPECT_TRUE(toolbar->isVisible()) << "still sliding away";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !toolbar->isVisible(); }, 2500));
    // Once the toolbar is gone, the view is back to the full window because of its default
    // extended edges.
    EXPECT_EQ(root->view()->geometry(), QRect(0, 0, 320, 568));
}

TEST_F(NavigationTest, BarsTakeTheProcessWideAppearance)
{
    const NavigationBar::Appearance saved = NavigationBar::appearance();
    NavigationBar::appearance().barTintColor = QColor(0xE8, 0x35, 0x37);
    NavigationBar::appearance().titleColor = Qt::white;
    // A controller made after the change picks up the new tint and title colour in its bar.
    NavigationController other(new ViewController);
    EXPECT_EQ(other.navigationBar()->barTintColor(), QColor(0xE8, 0x35, 0x37));
    EXPECT_EQ(other.navigationBar()->titleLabel()->palette().color(QPalette::WindowText), QColor(Qt::white));
    NavigationBar::appearance() = saved;
}

} // namespace
