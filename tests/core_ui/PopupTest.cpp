/*
 * Tests two popup helpers. The centred one lays a popup over the navigation controller's whole
 * view above a darkening backdrop. The frame one slides a panel into a given container over a 30 %
 * backdrop and runs a callback once the panel has gone. The tests find the tagged views the
 * helpers add and control animation time through Animation::setTimeScale (0 finishes at once).
 * They look mid-animation with UiTest::atAnimationTime. They also check the pairing rules:
 * presenting twice does nothing, dismissing with nothing shown does nothing, and the popup
 * survives dismissal to be shown again.
 */
#include "support/UiTest.h"

#include "core/ui/TTPopupView.h"
#include "core/ui/UIViewController_TTPopupView.h"
#include "core/ui/UIView_TTFramePopupView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <QElapsedTimer>
#include <QPushButton>

namespace {

namespace Centred = UIViewController_TTPopupView;
namespace Frame = UIView_TTFramePopupView;

class CentredPopupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The screen sits in a navigation stack inside a window made key and visible.
        screen = new ViewController;
        nav = new NavigationController(screen);
        window.setRootViewController(nav);
        window.makeKeyAndVisible();
        // The popup starts without a parent, since the helper places it. The QPointer lets
        // TearDown delete it only if it still exists and lets a test see that it survived.
        popup = new QWidget;
        popup->resize(300, 249);
        close = new QPushButton("取消", popup);
        close->setGeometry(10, 200, 100, 40);
    }
    void TearDown() override
    {
        // Tests change the time scale; it is put back so later tests run at normal speed.
        Animation::setTimeScale(1.0);
        delete popup.data();
    }
    TTPopupView *backdrop() const
    {
        // The backdrop is found by its tag under the stack's view; the cast relies on that view
        // being a TTPopupView.
        return static_cast<TTPopupView *>(View::viewWithTag(nav->view(), Centred::kBackgroundViewTag));
    }

    Window window;
    ViewController *screen;
    NavigationController *nav;
    QPointer<QWidget> popup;
    QPushButton *close;
};

TEST_F(CentredPopupTest, FadesInCentredOverTheWholeStackWithABounce)
{
    Centred::presentPopupView_animationType(screen, popup, Centred::Fade);
    EXPECT_EQ(View::tag(nav->view()), Centred::kSourceViewTag) << "the top view is the stack's, bar included";
    // The popup has its final frame from the start; the bounce works through its scale, not its
    // geometry.
    EXPECT_EQ(popup->geometry(), QRect(10, 159, 300, 249));
    EXPECT_EQ(View::scale(popup), 0.3) << "starts small";
    EXPECT_EQ(backdrop()->alpha(), 0.0);
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return qAbs(backdrop()->alpha() - 0.4) < 0.001; }, 2500));
    // 190 ms leaves room for timer slack below the 0.2 s fade.
    EXPECT_GE(clock.elapsed(), 190) << "40 % black after 0.2 s, not before";
    // The animation's effect is taken off once the popup stands, so its absence marks the end.
    EXPECT_TRUE(QTest::qWaitFor([&] { return popup->graphicsEffect() == nullptr; }, 2500));
    EXPECT_GE(clock.elapsed(), 450) << "stands after 0.46 s";
    EXPECT_EQ(View::scale(popup), 1.0);
    EXPECT_EQ(popup->geometry(), QRect(10, 159, 300, 249));
}

TEST_F(CentredPopupTest, TapsOnTheDarkenedAreaDoNothing)
{
    // A time scale of 0 makes every animation finish at once.
    Animation::setTimeScale(0.0);
    Centred::presentPopupView_animationType(screen, popup, Centred::Fade);
    // Both taps fall on the darkened area outside the popup, one near the top and one near the
    // bottom.
    UiTest::tap(window.widget(), {5, 20});
    UiTest::tap(window.widget(), {160, 540});
    EXPECT_TRUE(popup->isVisible());
    EXPECT_NE(View::viewWithTag(nav->view(), Centred::kOverlayViewTag), nullptr);
}

TEST_F(CentredPopupTest, DismissFadesOutInAThirdOfASecondAndCanBeShownAgain)
{
    Animation::setTimeScale(0.0);
    Centred::presentPopupView_animationType(screen, popup, Centred::Fade);
    // After a present the popup's parent is the overlay. A second present, here through the stack
    // itself, must leave it there.
    QWidget *overlay = popup->parentWidget();
    Centred::presentPopupView_animationType(nav, popup, Centred::Fade);
    EXPECT_EQ(popup->parentWidget(), overlay) << "a second present while shown does nothing";

    Animation::setTimeScale(1.0);
    Centred::dismissPopupViewControllerWithanimationType(nav, Centred::Fade);
    // 0.2 s into a fade of about a third of a second, the popup still shows.
    ASSERT_TRUE(UiTest::atAnimationTime(0.2, [&] { EXPECT_TRUE(popup->isVisible()); }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !popup->isVisible(); }, 2500));
    // The overlay goes through deferred deletion, so pending deletes are run before its tag is
    // looked for.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(View::viewWithTag(nav->view(), Centred::kOverlayViewTag), nullptr);
    EXPECT_FALSE(popup.isNull()) << "kept for the next time";

    Animation::setTimeScale(0.0);
    // Shown again, the popup returns to the same frame and the same 40 % backdrop.
    Centred::presentPopupView_animationType(screen, popup, Centred::Fade);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->geometry(), QRect(10, 159, 300, 249));
    EXPECT_NEAR(backdrop()->alpha(), 0.4, 0.001);
}

TEST_F(CentredPopupTest, DismissWithNothingShownDoesNothing)
{
    // Nothing was presented, so there is no overlay to remove.
    Centred::dismissPopupViewControllerWithanimationType(screen, Centred::Fade);
    EXPECT_EQ(View::viewWithTag(nav->view(), Centred::kOverlayViewTag), nullptr);
}

TEST_F(CentredPopupTest, SlideTypesEnterFromTheEdgeAndLeaveTheOtherWay)
{
    Animation::setTimeScale(1.0);
    Centred::presentPopupView_animationType(screen, popup, Centred::SlideBottomTop);
    // At 0.06 s the popup is still below its resting y of 159, because it enters from the bottom.
    ASSERT_TRUE(UiTest::atAnimationTime(0.06, [&] { EXPECT_GT(popup->y(), 159); }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return popup->y() == 159; }, 2500));
    Centred::dismissPopupViewControllerWithanimationType(screen, Centred::SlideBottomTop);
    // Dismissing with the same type moves it above 159 on the way out.
    ASSERT_TRUE(UiTest::atAnimationTime(0.1, [&] { EXPECT_LT(popup->y(), 159) << "type 1 leaves upwards"; }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !popup->isVisible(); }, 2500));
}

class FramePopupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A shown 320 by 524 container; the panel has no parent until it is presented.
        container.resize(320, 524);
        container.show();
        panel = new QWidget;
        panel->setGeometry(0, 0, 320, 200);
    }
    void TearDown() override { Animation::setTimeScale(1.0); }
    // The overlay the frame helper adds, found by its tag.
    QWidget *overlay() { return View::viewWithTag(&container, Frame::kOverlayViewTag); }

    QWidget container;
    QPointer<QWidget> panel;
    int callbacks = 0;
};

TEST_F(FramePopupTest, SlidesDownFromAboveOverAThirtyPercentBackdrop)
{
    Frame::ttPresentFramePopupView_animationType_dismissed(&container, panel, Frame::SlideTopBottom,
                                                           [this] { ++callbacks; });
    auto *backdrop = container.findChild<TTPopupView *>();
    ASSERT_NE(backdrop, nullptr);
    // The frame backdrop does not fade in.
    EXPECT_NEAR(backdrop->alpha(), 0.3, 0.001) << "at once";
    // The panel is placed straight into the container.
    EXPECT_EQ(panel->parentWidget(), &container);
    // At 0.1 s the panel is still above its place, because it slides down.
    ASSERT_TRUE(UiTest::atAnimationTime(0.1, [&] { EXPECT_LT(panel->y(), 0); }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel->y() == 0; }, 2500));
}

TEST_F(FramePopupTest, BackdropTapSlidesOutThenRunsTheCallbackOnce)
{
    Frame::ttPresentFramePopupView_animationType_dismissed(&container, panel, Frame::SlideBottomTop,
                                                           [this] { ++callbacks; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel->geometry() == QRect(0, 0, 320, 200); }, 2500));
    // (160, 400) lies below the 200-high panel, on the backdrop.
    UiTest::tap(&container, {160, 400});
    ASSERT_TRUE(UiTest::atAnimationTime(0.25, [&] {
        EXPECT_GT(panel->y(), 0) << "type 2 goes back down";
        EXPECT_EQ(callbacks, 0) << "the callback waits for the panel to go";
    }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return callbacks == 1; }, 2500));
    // Once the callback has run, the panel has been taken out of the container.
    EXPECT_NE(panel->parentWidget(), &container);
    EXPECT_EQ(panel->geometry(), QRect(0, 0, 320, 200)) << "frame from before the slide-out";
    // A second callback would have come within another slide's time.
    ASSERT_TRUE(UiTest::atAnimationTime(0.5, [&] { EXPECT_EQ(callbacks, 1); }));

    Animation::setTimeScale(0.0);
    Frame::ttDismissPopupViewControllerWithanimationType(&container, Frame::SlideBottomTop);
    EXPECT_EQ(callbacks, 1) << "nothing shown: no callback";
    // Presenting again at time scale 0 puts the panel straight at its frame.
    Frame::ttPresentFramePopupView_animationType_dismissed(&container, panel, Frame::SlideBottomTop,
                                                           [this] { ++callbacks; });
    EXPECT_EQ(panel->geometry(), QRect(0, 0, 320, 200)) << "ends at the same place";
}

TEST_F(FramePopupTest, ATapOnThePanelItselfLeavesItOpen)
{
    Animation::setTimeScale(0.0);
    // A control inside the panel, so a tap there falls on the panel, not on the backdrop.
    auto *field = new QPushButton("field", panel);
    field->setGeometry(10, 10, 100, 40);
    Frame::ttPresentFramePopupView_animationType_dismissed(&container, panel, Frame::SlideTopBottom,
                                                           [this] { ++callbacks; });
    // (50, 100) lies inside the panel's 320 by 200 frame.
    UiTest::tap(&container, {50, 100});
    EXPECT_EQ(panel->parentWidget(), &container);
    EXPECT_EQ(callbacks, 0);
    // An explicit dismiss runs the callback too, and at time scale 0 it runs before the call
    // returns.
    Frame::ttDismissPopupViewControllerWithanimationType(&container, Frame::SlideTopBottom);
    EXPECT_EQ(callbacks, 1);
}

} // namespace
