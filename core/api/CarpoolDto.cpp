/*
 * Builds carpool requests from the common parameters plus each call's own fields, through two
 * routes. The list, item, delete and add calls set a tag and go through DtoRequest::post, which
 * receives the response member and lastError. Joining, leaving and kicking out set no tag and go
 * through DtoRequest::send, which receives the caller's reply and failure handlers instead. The
 * long argument-by-argument add only packs its arguments into the request model for
 * addWithRequest.
 */
#include "core/api/CarpoolDto.h"

#include "core/api/ApiConstants.h"
#include "core/api/DtoRequest.h"

using DtoRequest::orEmpty;

// Every filter passes through orEmpty and is always sent. The page number goes out three ways: as
// pageNum itself, and as max and offset.
void CarpoolDto::getListWithSeatRemain_departTime_qFromAddr_qToAddr_pageNum_timeline(
    const QString &seatRemain, const QString &departTime, const QString &qFromAddr, const QString &qToAddr,
    uint pageNum, const QString &timeline)
{
    setTAG(Tag::getListWithSeatRemain);
    FormFields fields = AppUtil::getCommonParam();
    fields.insert(QStringLiteral("seatRemain"), orEmpty(seatRemain));
    fields.insert(QStringLiteral("departTime"), orEmpty(departTime));
    fields.insert(QStringLiteral("qFromAddr"), orEmpty(qFromAddr));
    fields.insert(QStringLiteral("qToAddr"), orEmpty(qToAddr));
    // pageNum is sent exactly as given, as well as being used for the offset below.
    fields.insert(QStringLiteral("pageNum"), QString::number(pageNum));
    fields.insert(QStringLiteral("timeline"), orEmpty(timeline));
    fields.insert(QStringLiteral("max"), QString::number(ApiConstants::pageSize));
    // The offset is the page number times pageSize, so pageNum 3 sends max 10 and offset 30. Page
    // 0 starts at offset 0.
    fields.insert(QStringLiteral("offset"), QString::number(pageNum * ApiConstants::pageSize));
    DtoRequest::post(this, ApiConstants::Path::carpoolList, fields, &carpoolListResponseModel, &lastError);
}

void CarpoolDto::deleteWithCarpoolId(const QString &carpoolId)
{
    // Delete, item and add each leave their own tag. The add's tag text is "CarpoolAdd", which
    // differs from the other three because it does not repeat the member name.
    setTAG(Tag::deleteWithCarpoolId);
    // The common fields go along so that the server can check who deletes.
    FormFields fields = AppUtil::getCommonParam();
    fields.insert(QStringLiteral("carpoolId"), orEmpty(carpoolId));
    DtoRequest::post(this, ApiConstants::Path::carpoolDelete, fields, &carpoolDeletetResponseModel, &lastError);
}

void CarpoolDto::getItemWithCarpoolId(const QString &carpoolId)
{
    setTAG(Tag::getItemWithCarpoolId);
    FormFields fields = AppUtil::getCommonParam();
    fields.insert(QStringLiteral("carpoolId"), orEmpty(carpoolId));
    DtoRequest::post(this, ApiConstants::Path::carpoolItem, fields, &carpoolItemResponseModel, &lastError);
}

// All thirteen fields are always inserted, each through orEmpty. No field is left out, unlike
// driverId in the car order.
void CarpoolDto::addWithRequest(const CarpoolAddRequestModel &request)
{
    setTAG(Tag::carpoolAdd);
    FormFields fields = AppUtil::getCommonParam();
    fields.insert(QStringLiteral("content"), orEmpty(request.content));
    fields.insert(QStringLiteral("from"), orEmpty(request.from));
    fields.insert(QStringLiteral("fromEdit"), orEmpty(request.fromEdit));
    fields.insert(QStringLiteral("fromLongitude"), orEmpty(request.fromLongitude));
    fields.insert(QStringLiteral("fromLatitude"), orEmpty(request.fromLatitude));
    fields.insert(QStringLiteral("to"), orEmpty(request.to));
    fields.insert(QStringLiteral("toEdit"), orEmpty(request.toEdit));
    fields.insert(QStringLiteral("toLongitude"), orEmpty(request.toLongitude));
    fields.insert(QStringLiteral("toLatitude"), orEmpty(request.toLatitude));
    fields.insert(QStringLiteral("departTime"), orEmpty(request.departTime));
    fields.insert(QStringLiteral("userMax"), orEmpty(request.userMax));
    fields.insert(QStringLiteral("spendTime"), orEmpty(request.spendTime));
    fields.insert(QStringLiteral("distance"), orEmpty(request.distance));
    DtoRequest::post(this, ApiConstants::Path::carpoolAdd, fields, &carpoolAddResponseModel, &lastError);
}

void CarpoolDto::
    addWithContent_from_fromEdit_fromLongitude_fromLatitude_to_toEdit_toLongitude_toLatitude_departTime_userMax_spendTime_distance(
        const QString &content, const QString &from, const QString &fromEdit, const QString &fromLongitude,
        const QString &fromLatitude, const QString &to, const QString &toEdit, const QString &toLongitude,
        const QString &toLatitude, const QString &departTime, const QString &userMax, const QString &spendTime,
        const QString &distance)
{
    // Designated initializers require the same order as the fields in CarpoolAddRequestModel.
    addWithRequest({.content = content,
                    .from = from,
                    .fromEdit = fromEdit,
                    .fromLongitude = fromLongitude,
                    .fromLatitude = fromLatitude,
                    .to = to,
                    .toEdit = toEdit,
                    .toLongitude = toLongitude,
                    .toLatitude = toLatitude,
                    .departTime = departTime,
                    .userMax = userMax,
                    .spendTime = spendTime,
                    .distance = distance});
}

// No setTAG here. The reply reaches only the handlers passed in, which are moved into send.
void CarpoolDto::joinWithCarpoolId_boardAddr_boardPos(const QString &carpoolId, const QString &boardAddr,
                                                      const QString &boardPos,
                                                      Replied<CarpoolJoinResponseModel> replied, Failed failed)
{
    FormFields fields = AppUtil::getCommonParam();
    fields.insert(QStringLiteral("carpoolId"), orEmpty(carpoolId));
    // The value "0" marks a join; quitWithCarpoolId posts to the same join path with "1".
    fields.insert(QStringLiteral("type"), QStringLiteral("0"));
    fields.insert(QStringLiteral("boardAddr"), orEmpty(boardAddr));
    fields.insert(QStringLiteral("boardPos"), orEmpty(boardPos));
    DtoRequest::send(this, ApiConstants::Path::carpoolJoin, fields, std::move(replied), std::move(failed));
}

// Leaving reuses the join call with type "1". Its reply is typed as the delete response model.
void CarpoolDto::quitWithCarpoolId(const QString &carpoolId, Replied<CarpoolDeletetResponseModel> replied,
                                   Failed failed)
{
    FormFields fields = AppUtil::getCommonParam();
    fields.insert(QStringLiteral("carpoolId"), orEmpty(carpoolId));
    fields.insert(QStringLiteral("type"), QStringLiteral("1"));
    DtoRequest::send(this, ApiConstants::Path::carpoolJoin, fields, std::move(replied), std::move(failed));
}

// Kicking out has its own path and sends the member's userId with no type field. Its reply uses
// the same record type as quitting.
void CarpoolDto::kickoutWithCarpoolId_userId(const QString &carpoolId, const QString &userId,
                                             Replied<CarpoolDeletetResponseModel> replied, Failed failed)
{
    FormFields fields = AppUtil::getCommonParam();
    fields.insert(QStringLiteral("carpoolId"), orEmpty(carpoolId));
    fields.insert(QStringLiteral("userId"), orEmpty(userId));
    DtoRequest::send(this, ApiConstants::Path::carpoolKickout, fields, std::move(replied), std::move(failed));
}
