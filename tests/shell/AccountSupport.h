#pragma once

#include "ShellTestSupport.h"

#include "platform/ui/ActionSheet.h"

namespace ShellTest {

// The top screen of the chain shown in the window (inside a stack: its top screen).
inline ViewController *topScreen(const AppDelegate &delegate)
{
    ViewController *top = delegate.window() ? delegate.window()->topmostViewController() : nullptr;
    if (auto *nav = qobject_cast<NavigationController *>(top))
        return nav->topViewController();
    return top;
}

template <typename Screen>
Screen *waitForTop(const AppDelegate &delegate)
{
    Screen *screen = nullptr;
    (void)QTest::qWaitFor(
        [&] { return (screen = qobject_cast<Screen *>(topScreen(delegate))) && screen->isViewLoaded(); }, kWaitMs);
    return screen;
}

// The window as a person would see it, written to screens/NAME.png beside the test program.
inline void snap(const AppDelegate &delegate, const QString &name)
{
    EXPECT_TRUE(settledForPicture(delegate.window()->widget())) << "on " << name.toStdString();
    savePicture(delegate.window()->widget(), name);
}

inline void pressAlertButton(const QString &message, int index)
{
    if (AlertView *alert = alertWithMessage(message))
        alert->dismissWithClickedButtonIndex(index, false);
}

inline ActionSheet *visibleActionSheet()
{
    for (ButtonDialog *dialog : ButtonDialog::visibleDialogs()) {
        if (auto *sheet = qobject_cast<ActionSheet *>(dialog))
            return sheet;
    }
    return nullptr;
}

} // namespace ShellTest
