#pragma once

#include "core/wire/CarpoolModel.h"

#include <QString>

// What the carpool screens agree on: the seat and remark limits, who is who,
// whether a carpool is open, and how its times are written.
namespace CarpoolRules {

constexpr int kMaxSeats = 999;
constexpr int kRemarkLimit = 20;
inline const QString kTimeFormat = QStringLiteral("yyyyMMddHHmmss");
// A day of the list's date filter, which asks for whole days, as the filter shows it.
inline const QString kFilterDayFormat = QStringLiteral("yyyy-MM-dd");

// Open only while the server says "1"; any other value, a missing one included, is over.
bool isOpen(const CarpoolModel &carpool);
// Two user ids name the same person; an empty id matches nobody.
bool sameUser(const QString &a, const QString &b);
// The signed-in user has this id.
bool isSignedInUser(const QString &userId);
// The member list starts with the creator; the rest are the members who joined.
int memberCount(const CarpoolModel &carpool);
// The seats offered, as a number of cells the seat grid can draw.
int offeredSeats(const QString &userMax);
// "yyyyMMddHHmmss" as "yyyy-MM-dd HH:mm:ss" (list) or "yyyy-MM-dd HH:mm" (detail); a shorter
// text is shown as it came.
QString listDepartText(const QString &stamp);
QString detailDepartText(const QString &stamp);
// At most kRemarkLimit UTF-16 units, never ending inside a surrogate pair.
QString cutRemark(const QString &text);

} // namespace CarpoolRules
