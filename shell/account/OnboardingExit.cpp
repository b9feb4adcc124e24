#include "shell/account/OnboardingExit.h"

#include "platform/ui/ViewController.h"
#include "platform/ui/DrawerController.h"
#include "shell/app/HomeContainerBuilder.h"

namespace OnboardingExit {

void showHomePageView(ViewController *screen)
{
    screen->presentViewController(HomeContainerBuilder::build(), true);
    // The call-car home goes onto this stack beneath the container once the mobility screens
    // are part of the application (HomeContainerBuilder links them in).
}

} // namespace OnboardingExit
