/*
 * Reaches the DrawerMenu as the left panel of the nearest drawer container; a null screen, no
 * container, or a left panel of another type gives null.
 */
#include "core/ui/DrawerMenu.h"

#include "core/ui/CommonViewController.h"
#include "core/wire/OrderModel.h"
#include "platform/ui/DrawerController.h"

DrawerMenu *DrawerMenu::of(const CommonViewController *screen)
{
    DrawerController *drawer = screen ? screen->drawerController() : nullptr;
    return drawer ? dynamic_cast<DrawerMenu *>(drawer->leftDrawerViewController()) : nullptr;
}

void DrawerMenu::showNewOrder(const CommonViewController *screen, const OrderModel &order)
{
    if (DrawerMenu *menu = of(screen)) {
        // setCallorder comes first, so the orders row jumps to this order.
        menu->setCallorder(order);
        menu->refreseIndexAction(kOrdersRow);
    }
}
