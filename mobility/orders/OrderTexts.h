#pragma once

#include "core/wire/OrderModel.h"

#include <QString>

// How an order's fields read on the order screens.
namespace OrderTexts {

inline const QString kWaiting = QStringLiteral("0");
inline const QString kClosed = QStringLiteral("-1");
inline const QString kExpired = QStringLiteral("4");
// How the server writes an order's times.
inline const QString kStampFormat = QStringLiteral("yyyyMMddHHmmss");

// The order list's status text (the status as the server wrote it, the score read as a number).
QString listStatus(const OrderModel &order);
// "yy-MM-dd  HH:mm" cut from the fixed positions of a "yyyyMMddHHmmss" stamp; a stamp too
// short for that is shown as it came.
QString listCreateTime(const QString &stamp);
// "yyyy-MM-dd HH:mm" from a "yyyyMMddHHmmss" stamp; a stamp that does not parse is shown as
// it came.
QString detailTime(const QString &stamp);
// A car number with its fourth- and third-last characters hidden, once it has 7 or more.
QString maskedCarNo(const QString &carNo);

} // namespace OrderTexts
