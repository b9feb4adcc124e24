#include "core/net/SessionLostHandler.h"

#include "core/net/AFNetworkingApi.h"

namespace SessionLostHandler {

void handle()
{
    emit AFNetworkingApi::shareApi()->signInLost();
}

} // namespace SessionLostHandler
