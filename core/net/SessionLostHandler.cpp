#include "core/net/SessionLostHandler.h"

#include "core/net/AFNetworkingApi.h"
#include "core/session/UserInfoCache.h"
#include "core/ui/AlertViewHelp.h"

namespace SessionLostHandler {

void handle()
{
    // The sign is dead: keeping it would only send a dead credential again.
    UserInfoCache::shareApi()->signOut();
    AlertViewHelp::showAlertWith(QString::fromUtf8(kNotice));
    emit AFNetworkingApi::shareApi()->signInLost();
}

} // namespace SessionLostHandler
