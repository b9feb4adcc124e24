/*
 * Builds the form for each car-calling request from the common parameters plus the call's own
 * fields, then hands it to DtoRequest::post. Each call first sets its tag, then passes the API
 * path and the addresses of its own response member and of lastError. The long
 * argument-by-argument creation method only packs its arguments into the request model and calls
 * createWithRequest.
 */
#include "core/api/CallcarDto.h"

#include "core/api/ApiConstants.h"
#include "core/api/DtoRequest.h"

using DtoRequest::orEmpty;

// Shares its path with getMyDrivers. Only the type field, the tag and the response member differ.
void CallcarDto::getServeredDrivers()
{
    // The tag is set before the request goes out, so it already names this call when observers see
    // the reply.
    setTAG(Tag::getServeredDrivers);
    // Each form starts from the common parameters, and this call's fields are inserted on top of
    // them.
    FormFields fields = AppUtil::getCommonParam();
    // The value "1" selects this list; getMyDrivers sends "2" to the same path.
    fields.insert(QStringLiteral("type"), QStringLiteral("1"));
    DtoRequest::post(this, ApiConstants::Path::callcarMyDrivers, fields, &serveredDriversResponseModel, &lastError);
}

void CallcarDto::getMyDrivers()
{
    setTAG(Tag::getMyDrivers);
    FormFields fields = AppUtil::getCommonParam();
    fields.insert(QStringLiteral("type"), QStringLiteral("2"));
    DtoRequest::post(this, ApiConstants::Path::callcarMyDrivers, fields, &callcarMyDriversResponseModel, &lastError);
}

void CallcarDto::createWithRequest(const CallCarCreateRequestModel &request)
{
    setTAG(Tag::create);
    FormFields fields = AppUtil::getCommonParam();
    // Each of these fields is passed through orEmpty and is always inserted, whatever the request
    // holds.
    fields.insert(QStringLiteral("distance"), orEmpty(request.distance));
    fields.insert(QStringLiteral("orderType"), orEmpty(request.orderType));
    fields.insert(QStringLiteral("startTime"), orEmpty(request.startTime));
    fields.insert(QStringLiteral("persions"), orEmpty(request.persions));
    fields.insert(QStringLiteral("prices"), orEmpty(request.prices));
    fields.insert(QStringLiteral("from"), orEmpty(request.from));
    fields.insert(QStringLiteral("fromEdited"), orEmpty(request.fromEdited));
    fields.insert(QStringLiteral("fromLongitude"), orEmpty(request.fromLongitude));
    fields.insert(QStringLiteral("fromLatitude"), orEmpty(request.fromLatitude));
    fields.insert(QStringLiteral("to"), orEmpty(request.to));
    fields.insert(QStringLiteral("toEdited"), orEmpty(request.toEdited));
    fields.insert(QStringLiteral("toLongitude"), orEmpty(request.toLongitude));
    fields.insert(QStringLiteral("toLatitude"), orEmpty(request.toLatitude));
    // driverId alone is inserted only when it is not null, and it is not passed through orEmpty.
    // An empty but non-null id is still sent.
    if (!request.driverId.isNull())
        fields.insert(QStringLiteral("driverId"), request.driverId);
    fields.insert(QStringLiteral("carpoolId"), orEmpty(request.carpoolId));
    // The reply is meant for callcarCreateResponseModel. The order's creation is the only call
    // here under Tag::create.
    DtoRequest::post(this, ApiConstants::Path::callcarCreate, fields, &callcarCreateResponseModel, &lastError);
}

void CallcarDto::
    createWithDistance_orderType_startTime_persions_prices_from_fromEdited_fromLongitude_fromLatitude_to_toEdited_toLongitude_toLatitude_driverId_carpoolId(
        const QString &distance, const QString &orderType, const QString &startTime, const QString &persions,
        const QString &prices, const QString &from, const QString &fromEdited, const QString &fromLongitude,
        const QString &fromLatitude, const QString &to, const QString &toEdited, const QString &toLongitude,
        const QString &toLatitude, const QString &driverId, const QString &carpoolId)
{
    // Uses designated initializers, so the fields must be listed in the order
    // CallCarCreateRequestModel declares them, or the code will not compile.
    createWithRequest({.distance = distance,
                       .orderType = orderType,
                       .startTime = startTime,
                       .persions = persions,
                       .prices = prices,
                       .from = from,
                       .fromEdited = fromEdited,
                       .fromLongitude = fromLongitude,
                       .fromLatitude = fromLatitude,
                       .to = to,
                       .toEdited = toEdited,
                       .toLongitude = toLongitude,
                       .toLatitude = toLatitude,
                       .driverId = driverId,
                       .carpoolId = carpoolId});
}
