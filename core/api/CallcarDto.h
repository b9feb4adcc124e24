#pragma once

#include "core/net/TTUrlRequestModel.h"
#include "core/wire/CallCarCreateRequestModel.h"
#include "core/wire/CallcarCreateResponseModel.h"
#include "core/wire/CallcarMyDriversResponseModel.h"

// Calling a car: the drivers who served the user, the recommended drivers, a new order.
class CallcarDto : public TTUrlRequestModel
{
    Q_OBJECT
public:
    using TTUrlRequestModel::TTUrlRequestModel;

    // The labels its calls leave in TAG, for observers to tell the replies apart.
    struct Tag
    {
        static inline const RequestTag getServeredDrivers = makeTag(QStringLiteral("getServeredDrivers"));
        static inline const RequestTag getMyDrivers = makeTag(QStringLiteral("getMyDrivers"));
        static inline const RequestTag create = makeTag(QStringLiteral("create"));
    };

    void getServeredDrivers();
    void getMyDrivers();
    // The order of the form: driverId is left out when null; every other field is always sent.
    void createWithRequest(const CallCarCreateRequestModel &request);
    // The same order, argument by argument.
    void
    createWithDistance_orderType_startTime_persions_prices_from_fromEdited_fromLongitude_fromLatitude_to_toEdited_toLongitude_toLatitude_driverId_carpoolId(
        const QString &distance, const QString &orderType, const QString &startTime, const QString &persions,
        const QString &prices, const QString &from, const QString &fromEdited, const QString &fromLongitude,
        const QString &fromLatitude, const QString &to, const QString &toEdited, const QString &toLongitude,
        const QString &toLatitude, const QString &driverId, const QString &carpoolId);

    CallcarMyDriversResponseModel serveredDriversResponseModel;
    CallcarMyDriversResponseModel callcarMyDriversResponseModel;
    CallcarCreateResponseModel callcarCreateResponseModel;
    TTError lastError;
};
