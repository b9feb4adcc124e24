/*
 * Assembles the fields every request carries from the session cache, the clock and the network
 * state, building a new set on each call.
 */
#include "core/net/AppUtil.h"

#include "core/net/Reachability.h"
#include "core/session/UserInfoCache.h"

#include <QDateTime>

namespace AppUtil {

FormFields getCommonParam()
{
    UserInfoCache *cache = UserInfoCache::shareApi();
    // deviceId and the start of transmissionId share these first 8 characters. A shorter
    // identifier is used whole.
    const QString deviceId = cache->uniqueAppInstanceIdentifier().left(8);
    const std::optional<McUserModel> user = cache->mcUserModel();

    FormFields fields;
    // A missing sign goes out as an empty field rather than being left out.
    fields.insert(QStringLiteral("sign"), cache->loginSign().isNull() ? QStringLiteral("") : cache->loginSign());
    // The suffix is 17 digits of local time down to the millisecond, so two requests made within
    // the same millisecond carry the same id.
    fields.insert(QStringLiteral("transmissionId"),
                  deviceId + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmsszzz")));
    fields.insert(QStringLiteral("deviceId"), deviceId);
    fields.insert(QStringLiteral("auth"), QStringLiteral(""));
    // With no cached user, or a user without a userId, loginUserId is sent empty.
    fields.insert(QStringLiteral("loginUserId"), user && !user->userId.isNull() ? user->userId : QStringLiteral(""));
    fields.insert(QStringLiteral("ct"), QStringLiteral("2"));
    fields.insert(QStringLiteral("cos"), QStringLiteral("2"));
    // net is 1 on Wi-Fi and 2 otherwise.
    fields.insert(QStringLiteral("net"), Reachability::isWifiReachable() ? QStringLiteral("1") : QStringLiteral("2"));
    return fields;
}

} // namespace AppUtil
