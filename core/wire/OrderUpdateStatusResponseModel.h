#pragma once

#include "core/wire/ResponseModel.h"
#include <QMetaType>
#include <QString>

// The payload of the reply below; it carries nothing the client reads.
struct OrderUpdateStatusRetDataModel
{
    Q_GADGET
public:
    bool operator==(const OrderUpdateStatusRetDataModel &) const = default;
};
Q_DECLARE_METATYPE(OrderUpdateStatusRetDataModel)

// Reply to an order status change.
struct OrderUpdateStatusResponseModel : public ResponseModel
{
    Q_GADGET
    Q_PROPERTY(OrderUpdateStatusRetDataModel retData MEMBER retData)
public:
    OrderUpdateStatusRetDataModel retData;
    bool operator==(const OrderUpdateStatusResponseModel &) const = default;
};
Q_DECLARE_METATYPE(OrderUpdateStatusResponseModel)
