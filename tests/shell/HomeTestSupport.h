/*
 * Gives home-screen tests a fixture, built on AppTest, that reaches the signed-in drawer, its left
 * menu and the navigation stack in its centre, and drives them the way a user would. The accessors
 * chain from homeContainer(): home() casts it, menu() and centre() read the drawer's left and
 * centre controllers, and topScreen and waitForTop look at the top of the centre stack. Row
 * choices go straight to the menu's table delegate method. openOrder builds on that, on the order
 * list and on waitForLoadedDetail to reach a loaded order detail. Each lookup returns null instead
 * of failing when a step is missing, so callers check the result.
 */
#pragma once

#include "ShellTestSupport.h"

#include "core/ui/TTRefreshTableView.h"
#include "mobility/callcar/CallCarAppointViewController.h"
#include "mobility/callcar/CallCarNowViewController.h"
#include "mobility/callcar/CallCarViewController.h"
#include "mobility/callcar/SelectDriverViewController.h"
#include "mobility/map/CommonSelectMapView.h"
#include "mobility/orders/OrderDetailViewController.h"
#include "mobility/orders/OrderListViewController.h"
#include "platform/ui/DrawerController.h"
#include "platform/ui/TableView.h"
#include "shell/app/DrawerViewController.h"

#include <QImage>

namespace ShellTest {

// A signed-in user at home: the drawer, its centre stack, and the screens the drawer opens.
class HomeTest : public AppTest
{
protected:
    // qobject_cast yields null when there is no home container or it is another type, so the
    // accessors below all give null before sign-in.
    DrawerController *home() const { return qobject_cast<DrawerController *>(homeContainer()); }
    DrawerViewController *menu() const
    {
        return home() ? qobject_cast<DrawerViewController *>(home()->leftDrawerViewController()) : nullptr;
    }
    NavigationController *centre() const
    {
        return home() ? qobject_cast<NavigationController *>(home()->centerViewController()) : nullptr;
    }
    template <typename Screen>
    Screen *topScreen() const
    {
        NavigationController *nav = centre();
        auto *screen = nav ? qobject_cast<Screen *>(nav->topViewController()) : nullptr;
        // A screen that is on top but whose view has not loaded yet counts as absent, so callers
        // never reach widgets that do not exist yet.
        return screen && screen->isViewLoaded() ? screen : nullptr;
    }
    template <typename Screen>
    Screen *waitForTop() const
    {
        Screen *screen = nullptr;
        (void)QTest::qWaitFor([&] { return (screen = topScreen<Screen>()) != nullptr; }, kWaitMs);
        return screen;
    }

    // Calls the menu's selection handler with section 0 directly instead of tapping, so `row` is
    // the menu's data row; openOrder uses row 2 for the orders entry.
    void chooseRow(int row) { menu()->tableView_didSelectRowAtIndexPath(menu()->drawerTabelView(), IndexPath{0, row}); }

    // Start and end chosen by tapping the map and setting each place, as a user does.
    static bool choosePlaces(CommonSelectMapView *map)
    {
        map->mapView_onClickedMapBlank(map->bmkMapView(), QGeoCoordinate(31.2304, 121.4737));
        map->setFromPlaceButtonPressed();
        map->mapView_onClickedMapBlank(map->bmkMapView(), QGeoCoordinate(31.1443, 121.8083));
        map->setToPlaceButtonPressed();
        return QTest::qWaitFor(
            [&] { return !map->fromPoinfoModel()->name().isEmpty() && !map->toPoinfoModel()->name().isEmpty(); },
            kWaitMs);
    }

    // The order detail on top of the orders row, once it shows the loaded order.
    OrderDetailViewController *waitForLoadedDetail()
    {
        OrderDetailViewController *detail = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                detail = topScreen<OrderDetailViewController>();
                // Ready means three things at once: the detail is on top, its order model has an
                // id, and no progress HUD is left on its view.
                return detail && !detail->newOrderModel().orderId.isEmpty() && !ProgressHUD::HUDForView(detail->view());
            },
            kWaitMs);
        return detail;
    }

    // The order list of the orders row, opened on `orderId` like a tap on its row.
    OrderDetailViewController *openOrder(const QString &orderId)
    {
        chooseRow(2);
        auto *list = waitForTop<OrderListViewController>();
        // An empty list after the wait means no orders arrived, and the search below would find
        // nothing either.
        if (!list || !QTest::qWaitFor([&] { return !list->orderListArray().isEmpty(); }, kWaitMs))
            return nullptr;
        for (int row = 0; row < list->orderListArray().size(); ++row) {
            if (list->orderListArray().at(row).orderId == orderId) {
                // Selects through the list's own delegate method with the matching index, so only
                // the first row carrying that id is opened.
                list->tableView_didSelectRowAtIndexPath(list->refreshTableView(), IndexPath{0, row});
                return waitForLoadedDetail();
            }
        }
        return nullptr;
    }

    static void grab(QWidget *view, const QString &name) { savePicture(view, name); }
};

} // namespace ShellTest
