#include "shell/personal/PersonalScreens.h"

namespace PersonalScreens {

ViewController *make(Screen screen)
{
    // MessageListViewController, AboutViewController and QRcodeViewController link in here.
    switch (screen) {
    case Screen::MessageList:
    case Screen::About:
    case Screen::QRcode:
        break;
    }
    return nullptr;
}

} // namespace PersonalScreens
