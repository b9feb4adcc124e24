#pragma once
// The forms of the calls that make records, filled in as the app fills them in, for every test
// that needs a new carpool or order.

#include "ApiClient.h"

// mc.carpool.add: from People's Square to the Oriental Pearl.
ApiClient::Fields newCarpool(const QString &userMax, const QString &departTime);
// mc.callcar.create: from People's Square to Jing'an Temple; a driverId only when given.
ApiClient::Fields newOrder(const QString &type, const QString &startTime, const QString &driverId = {},
                           const QString &carpoolId = {});
