#include "HomeTestSupport.h"
#include "support/FrameCounter.h"
#include "support/NamedCases.h"

#include "mobility/carpool/CarpoolListViewController.h"
#include "platform/ui/ModalTransition.h"

using namespace ShellTest;

namespace {

class TransitionFrames;

struct TransitionCase
{
    std::string name;
    double seconds;
    // Brings the home to where the transition starts (animations at once).
    std::function<void(TransitionFrames &)> prepare;
    // Starts the transition and returns the screen that comes in.
    std::function<ViewController *(TransitionFrames &)> start;
};

void PrintTo(const TransitionCase &c, std::ostream *out)
{
    *out << c.name;
}

class TransitionFrames : public HomeTest, public ::testing::WithParamInterface<TransitionCase>
{
public:
    using HomeTest::centre;
    using HomeTest::chooseRow;
    using HomeTest::home;
    using HomeTest::menu;
    using HomeTest::waitForTop;
};

// The animation timer ticks 60 times a second; a transition is smooth when at least two of
// three ticks show a new frame, as a push of a plain screen does. The transitions run three
// times slower than on screen, so that the one paint a new screen costs at its first frame
// weighs little against the frames of the whole transition.
constexpr double kTicksPerSecond = 60.0;
constexpr double kShownTicks = 2.0 / 3.0;
constexpr double kSlowerTimeScale = 3.0;

} // namespace

TEST_P(TransitionFrames, DrawsTwoFramesOfThreeWhileItRuns)
{
    signInToHome("13800000001");
    GetParam().prepare(*this);
    QWidget *window = delegate->window()->widget();
    ASSERT_TRUE(UiTest::queuedWorkDone());

    Animation::setTimeScale(kSlowerTimeScale);
    FrameCounter counter(window);
    ViewController *screen = GetParam().start(*this);
    ASSERT_TRUE(screen);
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->appearanceState() == ViewController::AppearanceState::Appeared; },
                                kWaitMs));
    const double ticks = Animation::scaledMs(GetParam().seconds) / 1000.0 * kTicksPerSecond;
    EXPECT_GE(counter.frames(), int(ticks * kShownTicks)) << "of " << ticks << " ticks";
}

INSTANTIATE_TEST_SUITE_P(
    Screens, TransitionFrames,
    ::testing::Values(
        TransitionCase{"PushOfAForm", NavigationController::kTransitionSeconds,
                       [](TransitionFrames &t) { ASSERT_TRUE(t.waitForTop<CarpoolListViewController>()); },
                       [](TransitionFrames &t) -> ViewController * {
                           QTest::mouseClick(t.waitForTop<CarpoolListViewController>()->createButton(), Qt::LeftButton);
                           return t.centre()->topViewController();
                       }},
        TransitionCase{"PushOfThePlaceMap", NavigationController::kTransitionSeconds,
                       [](TransitionFrames &t) {
                           t.chooseRow(1);
                           ASSERT_TRUE(t.waitForTop<CallCarViewController>());
                       },
                       [](TransitionFrames &t) -> ViewController * {
                           QTest::mouseClick(t.waitForTop<CallCarViewController>()->callNowButton(), Qt::LeftButton);
                           return t.centre()->topViewController();
                       }},
        TransitionCase{"FlipFromTheFaceToThePersonalCentre", 2 * ModalTransition::kFlipHalfSeconds,
                       [](TransitionFrames &t) { t.home()->openLeftDrawer(false); },
                       [](TransitionFrames &t) -> ViewController * {
                           t.menu()->tapFaceImage();
                           return t.menu()->presentedViewController();
                       }}),
    NamedCases::ByName());
