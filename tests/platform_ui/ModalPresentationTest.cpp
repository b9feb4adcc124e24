/*
 * Exercises modal presentation between recording view controllers in a window whose root is a
 * single controller named R. Each test checks the order of appearance hooks in the shared log, the
 * presenter and presented links, and the window's topmost controller. Dismissed controllers are
 * released through deferred deletion, so tests flush posted deletions before checking that guarded
 * pointers are null. Animations finish at once unless a test sets a real time scale.
 */
#include "RecordingViewController.h"
#include "support/UiTest.h"

#include "platform/ui/ModalTransition.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

#include <QPointer>

namespace {

class ModalTest : public UiTest::InstantAnimations
{
protected:
    // Clearing the log after the window shows leaves only hooks caused by each test's own
    // presentations.
    void SetUp() override
    {
        UiTest::InstantAnimations::SetUp();
        root = new RecordingViewController("R", &log);
        window.setRootViewController(root);
        window.makeKeyAndVisible();
        log.clear();
    }

    QStringList log;
    Window window;
    RecordingViewController *root;
};

TEST_F(ModalTest, PresentCoversTheWindowAndDismissFromInsideTheStackRemovesIt)
{
    auto *screen = new RecordingViewController("S", &log);
    auto *stack = new NavigationController(screen);
    bool presented = false;
    // With instant animations the completion has already run when presentViewController returns.
    root->presentViewController(stack, true, [&] { presented = true; });
    EXPECT_TRUE(presented);
    // The new screen loads and starts appearing before the root starts disappearing, and the two
    // did-hooks come in the same order.
    EXPECT_EQ(log, (QStringList{"S.load", "S.willAppear", "R.willDisappear", "S.didAppear", "R.didDisappear"}));
    EXPECT_EQ(stack->view()->geometry(), QRect(0, 0, 320, 568));
    EXPECT_EQ(root->presentedViewController(), stack);
    EXPECT_EQ(screen->presentingViewController(), root);
    EXPECT_EQ(window.topmostViewController(), stack);
    // The presented stack covers the whole 320x568 window, and the root view is hidden underneath
    // it.
    EXPECT_FALSE(root->view()->isVisible());

    log.clear();
    QPointer<ViewController> gone = stack;
    bool dismissed = false;
    // Calling dismiss on the screen inside the stack dismisses the whole presented stack, not just
    // that screen.
    screen->dismissViewController(true, [&] { dismissed = true; });
    EXPECT_TRUE(dismissed);
    EXPECT_EQ(log, (QStringList{"S.willDisappear", "R.willAppear", "S.didDisappear", "R.didAppear"}));
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_TRUE(root->view()->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());
}

TEST_F(ModalTest, SlideUpTakesItsTimeAndCompletesOnce)
{
    // A real time scale makes the slide take time, so its position can be sampled while it runs.
    Animation::setTimeScale(1.0);
    auto *screen = new RecordingViewController("S", &log);
    int completions = 0;
    root->presentViewController(screen, true, [&] { ++completions; });
    ASSERT_TRUE(UiTest::atAnimationTime(0.15, [&] {
        // Partway through, the view is still below its final y of 0, so it is rising from the
        // bottom edge.
        EXPECT_GT(screen->view()->y(), 0) << "coming up from the bottom edge";
        EXPECT_EQ(completions, 0);
    }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return completions == 1; }, 2500));
    EXPECT_EQ(screen->view()->y(), 0);
    // As long again as the slide: a second completion would have come by then.
    ASSERT_TRUE(UiTest::atAnimationTime(ModalTransition::kSlideSeconds, [&] { EXPECT_EQ(completions, 1); }));
}

TEST_F(ModalTest, FlipTransitionPresentsAndDismisses)
{
    Animation::setTimeScale(1.0);
    auto *screen = new RecordingViewController("S", &log);
    // The flip style takes a different animation path, which must also finish and leave no
    // graphics effect on the view.
    screen->setModalTransitionStyle(ViewController::ModalTransitionStyle::FlipHorizontal);
    bool done = false;
    root->presentViewController(screen, true, [&] { done = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 2500));
    EXPECT_TRUE(log.contains("S.didAppear"));
    EXPECT_EQ(screen->view()->graphicsEffect(), nullptr) << "no squeeze left behind";
    done = false;
    // Dismiss is called on the presenter here, not the presented screen; both routes must restore
    // the root.
    root->dismissViewController(true, [&] { done = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 2500));
    EXPECT_TRUE(log.contains("R.didAppear"));
}

TEST_F(ModalTest, SecondPresentationFromTheSamePresenterIsRefused)
{
    auto *first = new RecordingViewController("S", &log);
    root->presentViewController(first, false);
    auto *second = new RecordingViewController("T", &log);
    // The root already presents a screen, so this second request is ignored and the first stays
    // presented.
    root->presentViewController(second, false);
    EXPECT_EQ(root->presentedViewController(), first);
    // The refused controller was never taken over, so the test deletes it itself.
    delete second;

    // Presenting over the topmost screen is the way.
    auto *third = new RecordingViewController("U", &log);
    // Presenting from the current topmost controller stacks the new screen above it.
    window.topmostViewController()->presentViewController(third, false);
    EXPECT_EQ(window.topmostViewController(), third);
}

TEST_F(ModalTest, DismissingAScreenTakesEverythingPresentedAboveIt)
{
    auto *middle = new RecordingViewController("M", &log);
    root->presentViewController(middle, false);
    QPointer<RecordingViewController> top = new RecordingViewController("T", &log);
    middle->presentViewController(top, false);
    log.clear();

    // Dismissing from the root removes both the middle and top screens, so the top one gets its
    // disappear hooks too.
    root->dismissViewController(false);
    EXPECT_EQ(window.topmostViewController(), root);
    EXPECT_TRUE(log.contains("T.didDisappear"));
    EXPECT_TRUE(log.contains("R.didAppear"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(top.isNull());
}

TEST_F(ModalTest, DismissWithNothingPresentedOnlyCompletes)
{
    bool done = false;
    // With nothing presented, the completion still runs at once and no appearance hooks fire.
    root->dismissViewController(true, [&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_TRUE(log.isEmpty());
}

} // namespace
