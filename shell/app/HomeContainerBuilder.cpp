#include "shell/app/HomeContainerBuilder.h"

#include "core/ui/CommonViewController.h"
#include "platform/ui/DrawerController.h"
#include "platform/ui/NavigationController.h"

namespace HomeContainerBuilder {

DrawerController *build()
{
    auto *left = new ViewController;
    auto *center = new NavigationController(new CommonViewController);
    auto *drawer = new DrawerController(center, left);
    drawer->setMaximumLeftDrawerWidth(kLeftDrawerWidth);
    drawer->setOpenDrawerGestureModeMask(kOpenGestures);
    drawer->setCloseDrawerGestureModeMask(kCloseGestures);
    return drawer;
}

} // namespace HomeContainerBuilder
