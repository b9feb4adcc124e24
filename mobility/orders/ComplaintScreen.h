#pragma once

#include "core/wire/OrderModel.h"

#include <functional>

class ViewController;

// The complaint about an order lives with the feedback screen in the shell; the shell hands
// its maker over at start-up, so the order detail can open it without knowing it.
namespace ComplaintScreen {
using Factory = std::function<ViewController *(const OrderModel &order)>;
void setFactory(Factory factory);
// Null while no maker has been handed over.
ViewController *make(const OrderModel &order);
} // namespace ComplaintScreen
