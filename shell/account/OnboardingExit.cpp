/*
 * Presents the container built by HomeContainerBuilder over the given screen; then, if the screen
 * is on a navigation stack, that stack's bar is tinted white and the call-car home is pushed onto
 * it. Both steps are animated.
 */
#include "shell/account/OnboardingExit.h"

#include "core/ui/AppStyle.h"
#include "mobility/callcar/CallCarViewController.h"
#include "platform/ui/DrawerController.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "shell/app/HomeContainerBuilder.h"

namespace OnboardingExit {

void showHomePageView(ViewController *screen)
{
    screen->presentViewController(HomeContainerBuilder::build(), true);
    // The call-car home waits beneath the container, on this screen's own stack.
    if (NavigationController *nav = screen->navigationController()) {
        nav->navigationBar()->setTintColor(AppStyle::color(AppStyle::kWhite));
        nav->pushViewController(new CallCarViewController, true);
    }
}

} // namespace OnboardingExit
