#pragma once

#include <QString>

// How the desktop knows the application: the name its window and banners show, the desktop
// entry it belongs to (which the task bar and the notification service match it by) and its
// icon. Set once at start-up on the application object, where the window and the notifier
// read them.
namespace AppIdentity {

inline const QString kDisplayName = QStringLiteral("员工用车");
// The desktop entry "staffride.desktop" that the installation adds.
inline const QString kDesktopFileName = QStringLiteral("staffride");
// The launch emblem among the images.
inline const QString kIconImage = QStringLiteral("app_logo");

void apply();

} // namespace AppIdentity
