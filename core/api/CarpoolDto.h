#pragma once

#include "core/net/TTUrlRequestModel.h"
#include "core/wire/CarpoolAddResponseModel.h"
#include "core/wire/CarpoolDeletetResponseModel.h"
#include "core/wire/CarpoolItemResponseModel.h"
#include "core/wire/CarpoolListResponseModel.h"

// Carpools: the paged list with its filters, one carpool, a new one, deleting one. Joining,
// leaving and removing a member are posted by the carpool screens themselves.
class CarpoolDto : public TTUrlRequestModel
{
    Q_OBJECT
public:
    using TTUrlRequestModel::TTUrlRequestModel;

    void getListWithSeatRemain_departTime_qFromAddr_qToAddr_pageNum_timeline(const QString &seatRemain,
                                                                            const QString &departTime,
                                                                            const QString &qFromAddr,
                                                                            const QString &qToAddr, uint pageNum,
                                                                            const QString &timeline);
    void deleteWithCarpoolId(const QString &carpoolId);
    void getItemWithCarpoolId(const QString &carpoolId);
    void addWithContent_from_fromEdit_fromLongitude_fromLatitude_to_toEdit_toLongitude_toLatitude_departTime_userMax_spendTime_distance(
        const QString &content, const QString &from, const QString &fromEdit, const QString &fromLongitude,
        const QString &fromLatitude, const QString &to, const QString &toEdit, const QString &toLongitude,
        const QString &toLatitude, const QString &departTime, const QString &userMax, const QString &spendTime,
        const QString &distance);

    CarpoolListResponseModel carpoolListResponseModel;
    CarpoolDeletetResponseModel carpoolDeletetResponseModel;
    CarpoolItemResponseModel carpoolItemResponseModel;
    CarpoolAddResponseModel carpoolAddResponseModel;
    TTError lastError;
};
