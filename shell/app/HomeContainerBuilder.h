#pragma once

#include "platform/ui/DrawerController.h"

// The home container every successful sign-in presents: a side drawer whose centre is a
// navigation stack and whose left panel is the menu, 180 points wide, with every opening and
// closing gesture on. The centre starts with the drawer menu's first row.
namespace HomeContainerBuilder {

inline constexpr int kLeftDrawerWidth = 180;
inline constexpr DrawerController::OpenGestures kOpenGestures = DrawerController::OpenAll;
inline constexpr DrawerController::CloseGestures kCloseGestures = DrawerController::CloseAll;

DrawerController *build();

} // namespace HomeContainerBuilder
