#pragma once

#include <QMetaType>
#include <QString>
#include "core/wire/CommParamModel.h"

// The payload of the reply below; it carries nothing the client reads.
struct OrderUpdateStatusRetDataModel
{
    Q_GADGET
public:
    bool operator==(const OrderUpdateStatusRetDataModel &) const = default;
};
Q_DECLARE_METATYPE(OrderUpdateStatusRetDataModel)

// Reply to an order status change.
struct OrderUpdateStatusResponseModel
{
    Q_GADGET
    Q_PROPERTY(QString code MEMBER code REQUIRED)
    Q_PROPERTY(QString desc MEMBER desc REQUIRED)
    Q_PROPERTY(CommParamModel commParam MEMBER commParam REQUIRED)
    Q_PROPERTY(OrderUpdateStatusRetDataModel retData MEMBER retData)
public:
    QString code;
    QString desc;
    CommParamModel commParam;
    OrderUpdateStatusRetDataModel retData;
    bool operator==(const OrderUpdateStatusResponseModel &) const = default;
};
Q_DECLARE_METATYPE(OrderUpdateStatusResponseModel)
