#pragma once

#include <QMetaType>

class ViewController;

// The personal centre's pages that live apart from it: the messages list, the about page and
// the QR code. This is the one place where they are linked in.
namespace PersonalScreens {

enum class Screen { MessageList, About, QRcode };

// A new screen to push.
ViewController *make(Screen screen);

} // namespace PersonalScreens

Q_DECLARE_METATYPE(PersonalScreens::Screen)
