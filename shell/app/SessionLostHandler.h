#pragma once

#include <functional>

// What the application does when the server says this sign-in was taken over by another
// client: the dead sign is dropped from the session, the user is told, and the login screen
// comes back. The start-up installs it in the transport.
namespace SessionLostHandler {

inline constexpr const char *kNotice = "检测到您的帐号已在其它客户端登录，请重新登录。";

// Clears the sign, shows the notice, then runs showLogin.
void handle(const std::function<void()> &showLogin);

} // namespace SessionLostHandler
