/*
 * Exercises the services the UI code builds on: the notification centre, URL opening, main-queue
 * delays and timers, colour reading, image lookup, view tags and effects, and the keyboard manager
 * lifting a screen. The tests use shared singletons directly, so those that change the time scale,
 * the URL handler or the keyboard settings put them back before they end.
 */
#include "support/UiTest.h"

#include "platform/ui/AlphaScaleEffect.h"
#include "platform/ui/Color.h"
#include "platform/ui/Images.h"
#include "platform/ui/KeyboardManager.h"
#include "platform/ui/MainQueue.h"
#include "platform/ui/NotificationCenter.h"
#include "platform/ui/UrlOpener.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

TEST(NotificationCenterTest, PostsSynchronouslyByNameAndSender)
{
    QObject observer, sender, other;
    QStringList heard;
    auto *center = NotificationCenter::defaultCenter();
    // With no sender given, this observer hears the name from any sender, including the null
    // sender posted below.
    center->addObserver(&observer, "NOTIFICATION_LOCATION_UPDATED",
                        [&](const Notification &n) { heard.append(n.name + ":" + n.userInfo.value("k").toString()); });
    center->addObserver(
        &observer, "NOTIFICATION_ADDRESS_UPDATED",
        [&](const Notification &n) {
            heard.append(n.name);
            EXPECT_EQ(n.object, &sender);
        },
        &sender);

    center->postNotificationName("NOTIFICATION_LOCATION_UPDATED", nullptr, {{"k", "v"}});
    center->postNotificationName("NOTIFICATION_ADDRESS_UPDATED", &other);
    center->postNotificationName("NOTIFICATION_ADDRESS_UPDATED", &sender);
    // Delivery is synchronous: the list is already filled when each post returns.
    EXPECT_EQ(heard, (QStringList{"NOTIFICATION_LOCATION_UPDATED:v", "NOTIFICATION_ADDRESS_UPDATED"}));

    // Removing by name leaves the observer's other subscription in place.
    center->removeObserver(&observer, "NOTIFICATION_LOCATION_UPDATED");
    center->postNotificationName("NOTIFICATION_LOCATION_UPDATED");
    EXPECT_EQ(heard.size(), 2);
    // Drops what is left, so the default centre keeps no lambdas that point at this test's stack.
    center->removeObserver(&observer);
}

TEST(NotificationCenterTest, DestroyedObserversAreNeverCalled)
{
    int calls = 0;
    auto *first = new QObject;
    auto *second = new QObject;
    auto *center = NotificationCenter::defaultCenter();
    // The first observer destroys the second during the post: the second must not run.
    center->addObserver(first, "N", [&](const Notification &) {
        ++calls;
        // Deleting the second observer in the middle of the post must stop its own call from
        // running.
        delete second;
    });
    center->addObserver(second, "N", [&](const Notification &) { ++calls; });
    center->postNotificationName("N");
    EXPECT_EQ(calls, 1);
    // Destroying the first observer ends its subscription, so the next post reaches no one and the
    // count stays at 1.
    delete first;
    center->postNotificationName("N");
    EXPECT_EQ(calls, 1);
}

TEST(UrlOpenerTest, TestsCaptureWhatWouldOpen)
{
    QList<QUrl> opened;
    // The handler returns true for each URL it records; the empty URL gives false and is not
    // recorded, as the list checked below shows.
    UrlOpener::setHandler([&](const QUrl &url) {
        opened.append(url);
        return true;
    });
    EXPECT_TRUE(UrlOpener::openURL(QUrl("tel:13800000000")));
    EXPECT_TRUE(UrlOpener::openURL(QUrl("sms://13800000000")));
    EXPECT_FALSE(UrlOpener::openURL(QUrl()));
    // The handler is cleared so later tests don't write into this test's list.
    UrlOpener::setHandler({});
    EXPECT_EQ(opened, (QList<QUrl>{QUrl("tel:13800000000"), QUrl("sms://13800000000")}));
}

TEST(MainQueueTest, DelaysFollowTheTimeScaleAndDieWithTheirContext)
{
    Animation::setTimeScale(0.1);
    bool ran = false, orphanRan = false;
    QObject context;
    auto *orphan = new QObject;
    MainQueue::after(1.0, &context, [&] { ran = true; });
    MainQueue::after(1.0, orphan, [&] { orphanRan = true; });
    // The orphan's context dies before the delay ends, so its call must be dropped.
    delete orphan;
    // At 0.5 s of animation time, half the delay, the call must not have run yet.
    ASSERT_TRUE(UiTest::atAnimationTime(0.5, [&] { EXPECT_FALSE(ran); }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return ran; }, 2500)) << "1 s at a tenth of the time";
    EXPECT_FALSE(orphanRan);
    Animation::setTimeScale(1.0);
}

TEST(MainQueueTest, RepeatingTimerTicksUntilStopped)
{
    // At a fiftieth of the time, a one-second interval is short enough for three ticks well inside
    // the wait.
    Animation::setTimeScale(0.02);
    QObject context;
    int ticks = 0;
    QTimer *timer = MainQueue::repeating(1.0, &context, [&] { ++ticks; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 3; }, 2500));
    timer->stop();
    const int stoppedAt = ticks;
    // Three more intervals go by after stop() without a single tick.
    ASSERT_TRUE(UiTest::atAnimationTime(3.0, [&] { EXPECT_EQ(ticks, stoppedAt); }));
    Animation::setTimeScale(1.0);
}

TEST(ColorTest, ReadsRRGGBB)
{
    EXPECT_EQ(Color::fromRGB(0xE83537), QColor(232, 53, 55));
    EXPECT_EQ(Color::fromRGB(0x000000, 0.4).alphaF(), 0.4f);
}

TEST(ImagesTest, MissingImagesAreEmpty)
{
    EXPECT_TRUE(Images::named("no_such_image_anywhere").isNull());
    EXPECT_TRUE(Images::named("").isNull());
}

TEST(ViewTagTest, FindsTheFirstTaggedDescendant)
{
    QWidget root;
    auto *a = new QWidget(&root);
    auto *b = new QWidget(a);
    View::setTag(b, 11);
    EXPECT_EQ(View::viewWithTag(&root, 11), b);
    EXPECT_EQ(View::viewWithTag(&root, 12), nullptr);
    // Once the root itself carries the tag, it is found before its tagged descendant.
    View::setTag(&root, 11);
    EXPECT_EQ(View::viewWithTag(&root, 11), &root);
}

// An effect is idle, and goes, only when it draws the widget as it is: not while it shifts it.
TEST(ViewEffectTest, OnlyAnEffectThatChangesNothingIsDropped)
{
    QWidget view;
    View::setAlpha(&view, 1.0);
    View::effect(&view)->setTranslateX(-40);
    // While the effect shifts the view by -40 it is not idle, so it stays.
    View::dropIdleEffect(&view);
    ASSERT_NE(view.graphicsEffect(), nullptr);
    View::effect(&view)->setTranslateX(0);
    View::dropIdleEffect(&view);
    EXPECT_EQ(view.graphicsEffect(), nullptr);
}

class KeyboardTest : public UiTest::InstantAnimations
{
protected:
    void SetUp() override
    {
        UiTest::InstantAnimations::SetUp();
        screen = new ViewController;
        window.setRootViewController(screen);
        window.makeKeyAndVisible();
        window.widget()->activateWindow();
        field = new QLineEdit(screen->view());
        field->setGeometry(20, 500, 280, 40);
        button = new QPushButton("b", screen->view());
        button->setGeometry(20, 100, 100, 40);
        field->show();
        button->show();
        KeyboardManager::shareManager()->setEnabled(true);
        // A fixed keyboard height stands in for a real keyboard, so the lift can be checked on any
        // machine.
        KeyboardManager::shareManager()->setKeyboardHeight(216);
    }
    void TearDown() override
    {
        KeyboardManager::shareManager()->setEnabled(false);
        KeyboardManager::shareManager()->setKeyboardHeight(0);
        UiTest::InstantAnimations::TearDown();
    }
    Window window;
    ViewController *screen;
    QLineEdit *field;
    QPushButton *button;
};

TEST_F(KeyboardTest, LiftsTheScreenSoTheFieldClearsTheKeyboardAndLowersItAfter)
{
    field->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return field->hasFocus(); }, 2500));
    const int bottom = field->mapTo(window.widget(), QPoint(0, field->height())).y();
    // The field, at 500 to 540, lies under a keyboard whose top is at 568 - 216 = 352; once
    // lifted, its bottom must sit at least 10 pixels above that top.
    EXPECT_LE(bottom, 568 - 216 - 10);
    EXPECT_LT(screen->view()->y(), 0);

    button->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return button->hasFocus(); }, 2500));
    // Focus moving to a widget that is not a text field lowers the screen again.
    EXPECT_EQ(screen->view()->y(), 0);
}

TEST_F(KeyboardTest, AFieldAlreadyInSightStaysPut)
{
    // At y 100 the field's bottom is at 140, above the keyboard's top at 352, so nothing moves.
    field->move(20, 100);
    field->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return field->hasFocus(); }, 2500));
    EXPECT_EQ(screen->view()->y(), 0);
}

} // namespace
