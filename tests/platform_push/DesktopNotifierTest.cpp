/*
 * Drives DesktopNotifier against a fake notification service on the D-Bus session bus. Each test
 * waits for the notifier's notified signal, which carries the id the service gave the banner. It
 * then activates or closes that banner through the fake and checks how often the stored action ran
 * and that the pending count falls to zero. The last test checks SsePushClient's foreground and
 * background state against whether a window is active.
 */
#include "support/FakeNotificationService.h"

#include "platform/push/DesktopNotifier.h"
#include "platform/push/SsePushClient.h"

#include <QDBusConnection>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

class DesktopNotifierTest : public testing::Test
{
protected:
    // Held as a member, so it lasts for the whole of each test.
    NotificationBusLock notificationBus;

    void SetUp() override
    {
        // The tests need the session bus, so they are skipped when it is absent.
        if (!QDBusConnection::sessionBus().isConnected())
            GTEST_SKIP() << "no session bus";
    }

    // The id the service gave the next banner, once it has answered (0: not shown).
    static uint notifyAndWait(DesktopNotifier &notifier, const QString &summary, std::function<void()> activated)
    {
        // The spy is created before notify, so an answer that comes at once is still caught.
        QSignalSpy answered(&notifier, &DesktopNotifier::notified);
        notifier.notify(summary, QStringLiteral("正文"), std::move(activated));
        // A timeout returns uint(-1), which is kept apart from 0, the answer for a banner that was
        // not shown.
        if (!answered.wait(5000))
            return uint(-1);
        // The first argument of the first notified emission.
        return answered.first().first().toUInt();
    }
};

TEST_F(DesktopNotifierTest, ActivatingTheBannerRunsItsActionOnce)
{
    FakeNotificationService service;
    ASSERT_TRUE(service.isRegistered());
    DesktopNotifier notifier;
    int runs = 0;
    const uint id = notifyAndWait(notifier, QStringLiteral("团建通知"), [&] { ++runs; });
    ASSERT_GT(id, 0u);
    ASSERT_EQ(service.banners().size(), 1);
    EXPECT_EQ(service.banners().first().summary, "团建通知");
    EXPECT_EQ(service.banners().first().body, "正文");
    // The "default" action is the one the fake's activate triggers.
    EXPECT_TRUE(service.banners().first().actions.contains("default"));

    service.activate(id);
    // Once the action has run, the notifier drops the banner, so waiting for zero pending means
    // the activation was handled.
    ASSERT_TRUE(QTest::qWaitFor([&] { return notifier.pendingCount() == 0; }, 5000));
    EXPECT_EQ(runs, 1);
    // A second activation of the same id, after the notifier has already forgotten it.
    service.activate(id);
    // The second activation is a stale one; a fresh banner answered after it is the marker.
    ASSERT_GT(notifyAndWait(notifier, QStringLiteral("marker"), {}), 0u);
    EXPECT_EQ(runs, 1);
}

TEST_F(DesktopNotifierTest, BannerNamesTheApplicationByItsDisplayNameAndDesktopEntry)
{
    const QString name = QGuiApplication::applicationDisplayName();
    const QString entry = QGuiApplication::desktopFileName();
    // These are process-wide settings, so the old values saved above are put back once the banner
    // has been answered.
    QGuiApplication::setApplicationDisplayName(QStringLiteral("员工用车"));
    QGuiApplication::setDesktopFileName(QStringLiteral("staffride"));
    FakeNotificationService service;
    ASSERT_TRUE(service.isRegistered());
    DesktopNotifier notifier;
    ASSERT_GT(notifyAndWait(notifier, QStringLiteral("新消息"), {}), 0u);
    QGuiApplication::setApplicationDisplayName(name);
    QGuiApplication::setDesktopFileName(entry);
    ASSERT_EQ(service.banners().size(), 1);
    const FakeNotificationService::Banner &banner = service.banners().first();
    EXPECT_EQ(banner.appName, "员工用车");
    EXPECT_EQ(banner.appIcon, "staffride");
    // The desktop entry also travels as a hint, besides standing as the icon.
    EXPECT_EQ(banner.hints.value("desktop-entry").toString(), "staffride");
}

TEST_F(DesktopNotifierTest, ClosedBannerForgetsItsAction)
{
    FakeNotificationService service;
    ASSERT_TRUE(service.isRegistered());
    DesktopNotifier notifier;
    int runs = 0;
    const uint id = notifyAndWait(notifier, QStringLiteral("关闭"), [&] { ++runs; });
    ASSERT_GT(id, 0u);
    // Closing the banner must drop its action without running it.
    service.close(id);
    ASSERT_TRUE(QTest::qWaitFor([&] { return notifier.pendingCount() == 0; }, 5000));
    EXPECT_EQ(runs, 0);
}

TEST_F(DesktopNotifierTest, WithoutAServiceNothingIsShownAndNothingRuns)
{
    // The previous test's fake service must have left the bus, or it would answer this one.
    ASSERT_TRUE(FakeNotificationService::waitUntilAbsent());
    DesktopNotifier notifier;
    int runs = 0;
    // With no service, the notifier still answers, with id 0, and keeps nothing pending.
    EXPECT_EQ(notifyAndWait(notifier, QStringLiteral("无人接收"), [&] { ++runs; }), 0u);
    EXPECT_EQ(notifier.pendingCount(), 0);
    EXPECT_EQ(runs, 0);
}

TEST(ApplicationStateTest, ApplicationCountsAsBackgroundWhileNoWindowIsActive)
{
    // Port 1 on loopback is unreachable. The client is built here only for its applicationState.
    SsePushClient client(QUrl(QStringLiteral("http://127.0.0.1:1")));
    // Nothing in this program activates a window before this test.
    ASSERT_NE(QGuiApplication::applicationState(), Qt::ApplicationActive);
    EXPECT_EQ(client.applicationState(), ApplicationState::Background);
    QWidget window;
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The window can become active before the application state changes, so that change is awaited
    // as well.
    ASSERT_TRUE(QTest::qWaitFor([] { return QGuiApplication::applicationState() == Qt::ApplicationActive; }, 5000));
    EXPECT_EQ(client.applicationState(), ApplicationState::Active);
}

} // namespace
