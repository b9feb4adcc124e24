#include "core/net/SessionLostHandler.h"

#include "core/net/AFNetworkingApi.h"
#include "core/session/UserInfoCache.h"
#include "core/ui/AlertViewHelp.h"

namespace SessionLostHandler {

void handle()
{
    UserInfoCache *cache = UserInfoCache::shareApi();
    if (std::optional<McUserModel> user = cache->mcUserModel()) {
        user->sign = QStringLiteral("");
        cache->setMcUserModel(user);
    }
    // The sign is dead: keeping it would only send a dead credential again.
    cache->setLoginSign(QString());
    AlertViewHelp::showAlertWith(QString::fromUtf8(kNotice));
    emit AFNetworkingApi::shareApi()->signInLost();
}

} // namespace SessionLostHandler
