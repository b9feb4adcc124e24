#pragma once

#include <QUrl>
#include <functional>

// Hands addresses to the system (the browser, and the phone's tel: and sms: schemes). Tests
// install a handler to capture what would have been opened.
namespace UrlOpener {
bool openURL(const QUrl &url);
// Empty: the desktop's own opener again.
void setHandler(std::function<bool(const QUrl &)> handler);
} // namespace UrlOpener
