#pragma once

class DrawerController;

// The home container every successful sign-in presents: a side drawer whose centre is a
// navigation stack and whose left panel is the menu, 180 points wide, with every opening and
// closing gesture on. The carpool list (centre root) and the drawer menu (left panel) link in
// here; until they do, both are plain screens.
namespace HomeContainerBuilder {

inline constexpr int kLeftDrawerWidth = 180;
inline constexpr int kOpenGestures = 30;
inline constexpr int kCloseGestures = 254;

DrawerController *build();

} // namespace HomeContainerBuilder
