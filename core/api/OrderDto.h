#pragma once

#include "core/net/TTUrlRequestModel.h"
#include "core/wire/OrderAppraiseResponseModel.h"
#include "core/wire/OrderListResponseModel.h"
#include "core/wire/OrderUpdateStatusResponseModel.h"

// The user's orders: by number, by page, cancelling, appraising. Both loads share one reply.
class OrderDto : public TTUrlRequestModel
{
    Q_OBJECT
public:
    using TTUrlRequestModel::TTUrlRequestModel;

    // The labels its calls leave in TAG, for observers to tell the replies apart.
    struct Tag
    {
        static inline const RequestTag loadOrder = makeTag(QStringLiteral("loadOrder"));
        static inline const RequestTag loadOrderList = makeTag(QStringLiteral("loadOrderList"));
        static inline const RequestTag updateStatus = makeTag(QStringLiteral("updateStatus"));
        static inline const RequestTag appraise = makeTag(QStringLiteral("appraise"));
    };

    void loadOrder(const QString &orderIds);
    void loadOrderList(uint pageNum);
    void updateStatusWithUserType_orderId_orderStatus(const QString &userType, const QString &orderId,
                                                      const QString &orderStatus);
    void appraiseWithUserType_orderId_score(const QString &userType, const QString &orderId, const QString &score);

    OrderListResponseModel orderListResponseModel;
    OrderUpdateStatusResponseModel orderUpdateStatusResponseModel;
    OrderAppraiseResponseModel orderAppraiseResponseModel;
    TTError lastError;
};
