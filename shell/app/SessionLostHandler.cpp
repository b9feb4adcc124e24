#include "shell/app/SessionLostHandler.h"

#include "core/session/UserInfoCache.h"
#include "core/ui/AlertViewHelp.h"

namespace SessionLostHandler {

void handle(const std::function<void()> &showLogin)
{
    UserInfoCache *cache = UserInfoCache::shareApi();
    if (std::optional<McUserModel> user = cache->mcUserModel()) {
        user->sign = QStringLiteral("");
        cache->setMcUserModel(user);
    }
    // The sign is dead: keeping it would only send a dead credential again.
    cache->setLoginSign(QString());
    AlertViewHelp::showAlertWith(QString::fromUtf8(kNotice));
    if (showLogin)
        showLogin();
}

} // namespace SessionLostHandler
