#pragma once

#include "core/net/TTUrlRequestModel.h"
#include "core/wire/CarpoolAddRequestModel.h"
#include "core/wire/CarpoolAddResponseModel.h"
#include "core/wire/CarpoolDeletetResponseModel.h"
#include "core/wire/CarpoolItemResponseModel.h"
#include "core/wire/CarpoolJoinResponseModel.h"
#include "core/wire/CarpoolListResponseModel.h"

// Carpools: the paged list with its filters, one carpool, a new one, deleting one; joining,
// leaving and removing a member.
class CarpoolDto : public TTUrlRequestModel
{
    Q_OBJECT
public:
    using TTUrlRequestModel::TTUrlRequestModel;

    // The labels its calls leave in TAG, for observers to tell the replies apart.
    struct Tag
    {
        static inline const RequestTag getListWithSeatRemain = makeTag(QStringLiteral("getListWithSeatRemain"));
        static inline const RequestTag deleteWithCarpoolId = makeTag(QStringLiteral("deleteWithCarpoolId"));
        static inline const RequestTag getItemWithCarpoolId = makeTag(QStringLiteral("getItemWithCarpoolId"));
        static inline const RequestTag carpoolAdd = makeTag(QStringLiteral("CarpoolAdd"));
    };

    void getListWithSeatRemain_departTime_qFromAddr_qToAddr_pageNum_timeline(const QString &seatRemain,
                                                                             const QString &departTime,
                                                                             const QString &qFromAddr,
                                                                             const QString &qToAddr, uint pageNum,
                                                                             const QString &timeline);
    void deleteWithCarpoolId(const QString &carpoolId);
    void getItemWithCarpoolId(const QString &carpoolId);
    // A new carpool from the form; every field is sent.
    void addWithRequest(const CarpoolAddRequestModel &request);
    // The same carpool, argument by argument.
    void
    addWithContent_from_fromEdit_fromLongitude_fromLatitude_to_toEdit_toLongitude_toLatitude_departTime_userMax_spendTime_distance(
        const QString &content, const QString &from, const QString &fromEdit, const QString &fromLongitude,
        const QString &fromLatitude, const QString &to, const QString &toEdit, const QString &toLongitude,
        const QString &toLatitude, const QString &departTime, const QString &userMax, const QString &spendTime,
        const QString &distance);

    // Joining, leaving and removing a member hand the reply to the caller's handlers: they set
    // no label and keep no reply, so a screen posts them on an object it does not observe.
    template <typename Record>
    using Replied = std::function<void(const Record &)>;
    using Failed = std::function<void(const TTError &)>;
    // The boarding point is "longitude,latitude".
    void joinWithCarpoolId_boardAddr_boardPos(const QString &carpoolId, const QString &boardAddr,
                                              const QString &boardPos, Replied<CarpoolJoinResponseModel> replied,
                                              Failed failed);
    void quitWithCarpoolId(const QString &carpoolId, Replied<CarpoolDeletetResponseModel> replied, Failed failed);
    void kickoutWithCarpoolId_userId(const QString &carpoolId, const QString &userId,
                                     Replied<CarpoolDeletetResponseModel> replied, Failed failed);

    CarpoolListResponseModel carpoolListResponseModel;
    CarpoolDeletetResponseModel carpoolDeletetResponseModel;
    CarpoolItemResponseModel carpoolItemResponseModel;
    CarpoolAddResponseModel carpoolAddResponseModel;
    TTError lastError;
};
