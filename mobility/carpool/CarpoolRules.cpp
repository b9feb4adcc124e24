/*
 * Small shared rules for the carpool screens. They decide whether a carpool is open, match user
 * ids against each other and against the signed-in user, count members and seats, and turn compact
 * server timestamps and remarks into display text. The only state read is the session's signed-in
 * user; the functions are independent and can be called in any order.
 */
#include "mobility/carpool/CarpoolRules.h"

#include "core/session/UserInfoCache.h"
#include "core/util/NumericText.h"

#include <algorithm>

namespace CarpoolRules {

bool isOpen(const CarpoolModel &carpool)
{
    return carpool.isExpire == QStringLiteral("1");
}

bool sameUser(const QString &a, const QString &b)
{
    return !a.isEmpty() && a == b;
}

bool isSignedInUser(const QString &userId)
{
    const auto user = UserInfoCache::shareApi()->mcUserModel();
    // With no signed-in user this is false, and an empty id never matches.
    return user && sameUser(user->userId, userId);
}

int memberCount(const CarpoolModel &carpool)
{
    // One entry, the creator alone, gives 0; an empty list also gives 0, not -1.
    return std::max(0, int(carpool.joinMcUserList.size()) - 1);
}

int offeredSeats(const QString &userMax)
{
    // A value of 1500 draws 999 cells, and a negative value draws 0.
    return std::clamp(NumericText::intValue(userMax), 0, kMaxSeats);
}

QString listDepartText(const QString &stamp)
{
    // Only the first 14 characters are read, so any tail after the seconds is dropped.
    if (stamp.size() < 14)
        return stamp;
    return QStringLiteral("%1-%2-%3 %4:%5:%6")
        .arg(stamp.mid(0, 4), stamp.mid(4, 2), stamp.mid(6, 2), stamp.mid(8, 2), stamp.mid(10, 2), stamp.mid(12, 2));
}

QString detailDepartText(const QString &stamp)
{
    if (stamp.size() < 12)
        return stamp;
    return QStringLiteral("%1-%2-%3 %4:%5")
        .arg(stamp.mid(0, 4), stamp.mid(4, 2), stamp.mid(6, 2), stamp.mid(8, 2), stamp.mid(10, 2));
}

QString cutRemark(const QString &text)
{
    if (text.size() <= kRemarkLimit)
        return text;
    int end = kRemarkLimit;
    // If the 20th unit starts a surrogate pair, the cut falls before it and the result has 19
    // units rather than half a character.
    if (text.at(end - 1).isHighSurrogate())
        --end;
    return text.left(end);
}

} // namespace CarpoolRules
