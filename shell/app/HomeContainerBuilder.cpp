/*
 * Assembles the home drawer. The left panel is a new menu controller. The centre is a navigation
 * stack holding the menu's row-0 screen, built with an empty order and no jump flag. The header's
 * width and gesture masks are then applied.
 */
#include "shell/app/HomeContainerBuilder.h"

#include "platform/ui/DrawerController.h"
#include "platform/ui/NavigationController.h"
#include "shell/app/DrawerViewController.h"

namespace HomeContainerBuilder {

DrawerController *build()
{
    auto *left = new DrawerViewController;
    auto *center = new NavigationController(DrawerViewController::centerScreenForRow(0, {}, false));
    auto *drawer = new DrawerController(center, left);
    drawer->setMaximumLeftDrawerWidth(kLeftDrawerWidth);
    drawer->setOpenDrawerGestureModeMask(kOpenGestures);
    drawer->setCloseDrawerGestureModeMask(kCloseGestures);
    return drawer;
}

} // namespace HomeContainerBuilder
