/*
 * Keeps the complaint screen's maker, handed over by setFactory, and builds the screen with it in
 * make.
 */
#include "mobility/orders/ComplaintScreen.h"

namespace ComplaintScreen {

namespace {
Factory &factory()
{
    static Factory maker;
    return maker;
}
} // namespace

void setFactory(Factory maker)
{
    factory() = std::move(maker);
}

ViewController *make(const OrderModel &order)
{
    return factory() ? factory()(order) : nullptr;
}

} // namespace ComplaintScreen
