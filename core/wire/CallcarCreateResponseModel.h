#pragma once

#include <QMetaType>
#include <QString>
#include "core/wire/CommParamModel.h"
#include "core/wire/OrderModel.h"

// The payload of the reply below.
struct CallcarCreateRetDataModel
{
    Q_GADGET
    Q_PROPERTY(OrderModel callcarOrder MEMBER callcarOrder)
public:
    OrderModel callcarOrder;
    bool operator==(const CallcarCreateRetDataModel &) const = default;
};
Q_DECLARE_METATYPE(CallcarCreateRetDataModel)

// Reply to a new call-car order.
struct CallcarCreateResponseModel
{
    Q_GADGET
    Q_PROPERTY(QString code MEMBER code REQUIRED)
    Q_PROPERTY(QString desc MEMBER desc REQUIRED)
    Q_PROPERTY(CommParamModel commParam MEMBER commParam REQUIRED)
    Q_PROPERTY(CallcarCreateRetDataModel retData MEMBER retData)
public:
    QString code;
    QString desc;
    CommParamModel commParam;
    CallcarCreateRetDataModel retData;
    bool operator==(const CallcarCreateResponseModel &) const = default;
};
Q_DECLARE_METATYPE(CallcarCreateResponseModel)
