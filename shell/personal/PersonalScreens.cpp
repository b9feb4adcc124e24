/*
 * Makes a fresh controller for each Screen value; a value outside the enum, such as one cast from
 * an int, falls through to nullptr.
 */
#include "shell/personal/PersonalScreens.h"

#include "shell/personal/AboutViewController.h"
#include "shell/personal/MessageListViewController.h"
#include "shell/personal/QRcodeViewController.h"

namespace PersonalScreens {

ViewController *make(Screen screen)
{
    switch (screen) {
    case Screen::MessageList:
        return new MessageListViewController;
    case Screen::About:
        return new AboutViewController;
    case Screen::QRcode:
        return new QRcodeViewController;
    }
    return nullptr;
}

} // namespace PersonalScreens
