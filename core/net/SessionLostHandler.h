#pragma once

// What happens when the server says the sign-in was taken over by another client: the dead sign
// is dropped from the session, the user is told, and the login screen comes back.
namespace SessionLostHandler {

inline constexpr const char *kNotice = "检测到您的帐号已在其它客户端登录，请重新登录。";

void handle();

}
