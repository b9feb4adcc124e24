/*
 * Sets the application's display name, desktop file name and window icon from the class constants.
 */
#include "shell/app/AppIdentity.h"

#include "platform/ui/Images.h"

#include <QGuiApplication>

void AppIdentity::apply()
{
    QGuiApplication::setApplicationDisplayName(kDisplayName);
    QGuiApplication::setDesktopFileName(kDesktopFileName);
    QGuiApplication::setWindowIcon(Images::icon(kIconImage));
}
