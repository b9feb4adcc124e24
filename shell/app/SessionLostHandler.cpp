#include "shell/app/SessionLostHandler.h"

#include "core/session/UserInfoCache.h"
#include "core/ui/AlertViewHelp.h"

namespace SessionLostHandler {

void handle(const std::function<void()> &showLogin)
{
    // The sign is dead: keeping it would only send a dead credential again.
    UserInfoCache::shareApi()->signOut();
    AlertViewHelp::showAlertWith(QString::fromUtf8(kNotice));
    if (showLogin)
        showLogin();
}

} // namespace SessionLostHandler
