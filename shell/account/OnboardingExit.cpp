#include "shell/account/OnboardingExit.h"

#include "platform/ui/ViewController.h"
#include "platform/ui/DrawerController.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "shell/app/HomeContainerBuilder.h"

namespace OnboardingExit {

void showHomePageView(ViewController *screen)
{
    screen->presentViewController(HomeContainerBuilder::build(), true);
    if (NavigationController *nav = screen->navigationController())
        nav->navigationBar()->setTintColor(Qt::white);
    // The call-car home goes onto this stack beneath the container once the mobility screens
    // are part of the application (HomeContainerBuilder links them in).
}

} // namespace OnboardingExit
