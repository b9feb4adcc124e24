#pragma once

struct OrderModel;
class CommonViewController;

// The home's left panel as the screens that create orders see it: they hand it the new order
// and ask for the orders row, which then opens that order's detail.
class DrawerMenu
{
public:
    static constexpr int kOrdersRow = 2;

    virtual ~DrawerMenu() = default;
    // Kept for the next jump to the orders row; nothing else happens.
    virtual void setCallorder(const OrderModel &order) = 0;
    // Opens the orders row as if it had been chosen, with the jump to the kept order.
    virtual void refreseIndexAction(int section) = 0;

    // The left panel of the home container that holds the screen, or null outside the home.
    static DrawerMenu *of(const CommonViewController *screen);
    // The hand-over after a new order: setCallorder, then the orders row.
    static void showNewOrder(const CommonViewController *screen, const OrderModel &order);
};
