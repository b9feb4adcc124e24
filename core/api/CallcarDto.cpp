#include "core/api/CallcarDto.h"

#include "core/api/ApiConstants.h"
#include "core/api/DtoRequest.h"

using DtoRequest::orEmpty;

void CallcarDto::getServeredDrivers()
{
    setTAG(Tag::getServeredDrivers);
    FormFields fields = AppUtil::getCommonParam();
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

void CallcarDto::
    createWithDistance_orderType_startTime_persions_prices_from_fromEdited_fromLongitude_fromLatitude_to_toEdited_toLongitude_toLatitude_driverId_carpoolId(
        const QString &distance, const QString &orderType, const QString &startTime, const QString &persions,
        const QString &prices, const QString &from, const QString &fromEdited, const QString &fromLongitude,
        const QString &fromLatitude, const QString &to, const QString &toEdited, const QString &toLongitude,
        const QString &toLatitude, const QString &driverId, const QString &carpoolId)
{
    setTAG(Tag::create);
    FormFields fields = AppUtil::getCommonParam();
    fields.insert(QStringLiteral("distance"), orEmpty(distance));
    fields.insert(QStringLiteral("orderType"), orEmpty(orderType));
    fields.insert(QStringLiteral("startTime"), orEmpty(startTime));
    fields.insert(QStringLiteral("persions"), orEmpty(persions));
    fields.insert(QStringLiteral("prices"), orEmpty(prices));
    fields.insert(QStringLiteral("from"), orEmpty(from));
    fields.insert(QStringLiteral("fromEdited"), orEmpty(fromEdited));
    fields.insert(QStringLiteral("fromLongitude"), orEmpty(fromLongitude));
    fields.insert(QStringLiteral("fromLatitude"), orEmpty(fromLatitude));
    fields.insert(QStringLiteral("to"), orEmpty(to));
    fields.insert(QStringLiteral("toEdited"), orEmpty(toEdited));
    fields.insert(QStringLiteral("toLongitude"), orEmpty(toLongitude));
    fields.insert(QStringLiteral("toLatitude"), orEmpty(toLatitude));
    if (!driverId.isNull())
        fields.insert(QStringLiteral("driverId"), driverId);
    fields.insert(QStringLiteral("carpoolId"), orEmpty(carpoolId));
    DtoRequest::post(this, ApiConstants::Path::callcarCreate, fields, &callcarCreateResponseModel, &lastError);
}
