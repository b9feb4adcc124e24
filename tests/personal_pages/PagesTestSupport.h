#pragma once

#include "shell/ShellTestSupport.h"
#include "support/FakeNotificationService.h"

#include "platform/push/SsePushClient.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

namespace PagesTest {

using namespace ShellTest;

// The application launched against the stand-in back-end, with the screens under test
// presented over whatever is on top, as the personal centre and the drawer will open them.
class PagesTest : public AppTest
{
protected:
    SsePushClient *push() const { return qobject_cast<SsePushClient *>(delegate->pushService()); }
    void setState(ApplicationState state)
    {
        push()->setApplicationStateSource([state] { return state; });
    }

    // Signs in as the demo staff member and binds the push alias the server files them under.
    void signInWithPush()
    {
        ASSERT_NO_FATAL_FAILURE(signInToHome(QStringLiteral("13800000001")));
        ASSERT_TRUE(QTest::qWaitFor([&] { return push()->isChannelConnected(); }, kWaitMs));
        const QString alias = UserInfoCache::shareApi()->mcUserModel()->mobilePhone
                              + UserInfoCache::shareApi()->uniqueAppInstanceIdentifier().left(8);
        int result = -1;
        push()->setAlias(alias, [&](int code, const QString &) { result = code; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return result == PushService::AliasSucceeded; }, kWaitMs));
    }

    // `screen` at the root of a new navigation stack presented over the top; waits until it shows.
    NavigationController *present(ViewController *screen)
    {
        auto *navigation = new NavigationController(screen);
        delegate->appRootViewController()->presentViewController(navigation, false);
        (void)QTest::qWaitFor([&] { return screen->appearanceState() == ViewController::AppearanceState::Appeared; },
                              kWaitMs);
        return navigation;
    }

    static bool waitUntilOnTop(NavigationController *navigation, const char *className)
    {
        return QTest::qWaitFor(
            [&] {
                ViewController *top = navigation->topViewController();
                return top && top->inherits(className)
                       && top->appearanceState() == ViewController::AppearanceState::Appeared;
            },
            kWaitMs);
    }

    // The whole window to a PNG in the test program's folder, for a person to look at.
    void grab(const QString &name) const
    {
        QApplication::processEvents();
        EXPECT_TRUE(savePicture(delegate->window()->widget(), name));
    }

    // A press released where it was made: a tap on the row.
    static void tapRow(TableView *table, int row)
    {
        const QRect rect = table->rectForRowAtIndexPath({0, row}).translated(0, -table->contentOffset());
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    }

    // A leftward drag across the row reveals its delete button.
    static void swipeRow(TableView *table, int row)
    {
        const QRect rect = table->rectForRowAtIndexPath({0, row}).translated(0, -table->contentOffset());
        const QPoint from(rect.right() - 20, rect.center().y());
        const QPoint to(from.x() - 120, from.y());
        QTest::mousePress(table->viewport(), Qt::LeftButton, Qt::NoModifier, from);
        for (int i = 1; i <= 8; ++i)
            QTest::mouseMove(table->viewport(), from + (to - from) * i / 8, 5);
        QTest::mouseRelease(table->viewport(), Qt::LeftButton, Qt::NoModifier, to);
    }
};

} // namespace PagesTest
