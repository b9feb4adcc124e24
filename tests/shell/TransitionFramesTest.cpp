#include "HomeTestSupport.h"
#include "support/FrameCounter.h"
#include "support/NamedCases.h"

#include "mobility/carpool/CarpoolListViewController.h"
#include "platform/ui/ModalTransition.h"

using namespace ShellTest;

namespace {

class TransitionFrames;

// Whether the transition has ended.
using Ended = std::function<bool()>;

struct TransitionCase
{
    std::string name;
    double seconds;
    // Brings the home to where the transition starts (animations at once).
    std::function<void(TransitionFrames &)> prepare;
    // Starts the transition and says when it has ended.
    std::function<Ended(TransitionFrames &)> start;
};

// Ends when the screen has come in.
Ended appeared(ViewController *screen)
{
    return [screen = QPointer<ViewController>(screen)] {
        return screen && screen->appearanceState() == ViewController::AppearanceState::Appeared;
    };
}

void PrintTo(const TransitionCase &c, std::ostream *out)
{
    *out << c.name;
}

class TransitionFrames : public HomeTest, public ::testing::WithParamInterface<TransitionCase>
{
public:
    using HomeTest::centre;
    using HomeTest::chooseRow;
    using HomeTest::delegate;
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

const TransitionCase kFlipToThePersonalCentre{"FlipFromTheFaceToThePersonalCentre",
                                              2 * ModalTransition::kFlipHalfSeconds,
                                              [](TransitionFrames &t) { t.home()->openLeftDrawer(false); },
                                              [](TransitionFrames &t) {
                                                  t.menu()->tapFaceImage();
                                                  return appeared(t.menu()->presentedViewController());
                                              }};
const TransitionCase kFlipBeforeTheEnd{
    "FlipBeforeTheProcessEnds", AppDelegate::kExitFlipSeconds, [](TransitionFrames &) {},
    [](TransitionFrames &t) -> Ended {
        t.delegate->exitApplication(t.delegate->window()->rootViewController()->view());
        return [&t] { return t.delegate->exitStatus == 0; };
    }};

// Notes whether the window has shown a frame whose two sides are its plain ground from top to
// bottom, as while the screen it shows is turned edge-on.
class EdgeOnWatch : public ShownPictureWatch
{
public:
    using ShownPictureWatch::ShownPictureWatch;

    bool seen()
    {
        lookNow();
        return m_seen;
    }

protected:
    void look(const QImage &shown) override
    {
        const QRgb ground = window()->palette().color(QPalette::Window).rgb();
        const auto plain = [&](int x) {
            for (int y = 0; y < shown.height(); ++y)
                if (shown.pixel(x, y) != ground)
                    return false;
            return true;
        };
        m_seen = m_seen || (plain(kSideInset) && plain(shown.width() - 1 - kSideInset));
    }

private:
    static constexpr int kSideInset = 4;

    bool m_seen = false;
};

class FlipFrames : public TransitionFrames
{};

} // namespace

TEST_P(TransitionFrames, DrawsTwoFramesOfThreeWhileItRuns)
{
    signInToHome("13800000001");
    GetParam().prepare(*this);
    QWidget *window = delegate->window()->widget();
    ASSERT_TRUE(UiTest::queuedWorkDone());

    Animation::setTimeScale(kSlowerTimeScale);
    FrameCounter counter(window);
    ASSERT_TRUE(QTest::qWaitFor(GetParam().start(*this), kWaitMs));
    const double ticks = Animation::scaledMs(GetParam().seconds) / 1000.0 * kTicksPerSecond;
    EXPECT_GE(counter.frames(), int(ticks * kShownTicks)) << "of " << ticks << " ticks";
}

INSTANTIATE_TEST_SUITE_P(
    Screens, TransitionFrames,
    ::testing::Values(
        TransitionCase{"PushOfAForm", NavigationController::kTransitionSeconds,
                       [](TransitionFrames &t) { ASSERT_TRUE(t.waitForTop<CarpoolListViewController>()); },
                       [](TransitionFrames &t) {
                           QTest::mouseClick(t.waitForTop<CarpoolListViewController>()->createButton(), Qt::LeftButton);
                           return appeared(t.centre()->topViewController());
                       }},
        TransitionCase{"PushOfThePlaceMap", NavigationController::kTransitionSeconds,
                       [](TransitionFrames &t) {
                           t.chooseRow(1);
                           ASSERT_TRUE(t.waitForTop<CallCarViewController>());
                       },
                       [](TransitionFrames &t) {
                           QTest::mouseClick(t.waitForTop<CallCarViewController>()->callNowButton(), Qt::LeftButton);
                           return appeared(t.centre()->topViewController());
                       }},
        kFlipToThePersonalCentre, kFlipBeforeTheEnd),
    NamedCases::ByName());

// A flip turns the whole window: halfway through, the screen it shows stands edge-on and the
// window's sides show its ground.
TEST_P(FlipFrames, TurnTheWholeWindowEdgeOn)
{
    signInToHome("13800000001");
    GetParam().prepare(*this);
    QWidget *window = delegate->window()->widget();
    ASSERT_TRUE(UiTest::queuedWorkDone());

    Animation::setTimeScale(kSlowerTimeScale);
    EdgeOnWatch watch(window);
    ASSERT_FALSE(watch.seen());
    ASSERT_TRUE(QTest::qWaitFor(GetParam().start(*this), kWaitMs));
    EXPECT_TRUE(watch.seen());
}

INSTANTIATE_TEST_SUITE_P(Screens, FlipFrames, ::testing::Values(kFlipToThePersonalCentre, kFlipBeforeTheEnd),
                         NamedCases::ByName());
