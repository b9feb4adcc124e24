/*
 * Turns an order's fields into display text: the list status from the status code and the driver
 * score, server stamps in list and detail forms, and car numbers with two characters masked.
 */
#include "mobility/orders/OrderTexts.h"

#include "core/util/NumericText.h"

#include <QDateTime>

namespace OrderTexts {

namespace {
// The minute digits of a stamp end at index 12; a shorter stamp cannot be cut into the list form.
constexpr int kMinuteEnd = 12;
} // namespace

QString listStatus(const OrderModel &order)
{
    if (order.status == kWaiting || order.status == kExpired)
        return QStringLiteral("未接单");
    if (order.status == kClosed)
        return QStringLiteral("交易关闭");
    // Any status other than these three counts as finished; a driver score that reads as non-zero
    // counts as rated.
    return NumericText::intValue(order.driverScores) != 0 ? QStringLiteral("已评价") : QStringLiteral("未评价");
}

QString listCreateTime(const QString &stamp)
{
    if (stamp.size() < kMinuteEnd)
        return stamp;
    // Positions 2–3, 4–5, 6–7, 8–9 and 10–11 are the two-digit year, month, day, hour and minute;
    // the century and the seconds are dropped.
    return QStringLiteral("%1-%2-%3  %4:%5")
        .arg(stamp.mid(2, 2), stamp.mid(4, 2), stamp.mid(6, 2), stamp.mid(8, 2), stamp.mid(10, 2));
}

QString detailTime(const QString &stamp)
{
    const QDateTime time = QDateTime::fromString(stamp, kStampFormat);
    return time.isValid() ? time.toString(QStringLiteral("yyyy-MM-dd HH:mm")) : stamp;
}

QString maskedCarNo(const QString &carNo)
{
    if (carNo.size() < 7)
        return carNo;
    QString masked = carNo;
    // E.g. "ABC1234" (7 characters): the two characters from index 3 are replaced, giving
    // "ABC**34".
    return masked.replace(carNo.size() - 4, 2, QStringLiteral("**"));
}

} // namespace OrderTexts
