/*
 * Declares the reply to a new call-car order as gadget records, so the dictionary conversion can
 * fill them by property name. retData wraps the created OrderModel, and the defaulted operator==
 * compares them field by field.
 */
#pragma once

#include "core/wire/OrderModel.h"
#include "core/wire/ResponseModel.h"
#include <QMetaType>
#include <QString>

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
struct CallcarCreateResponseModel : public ResponseModel
{
    Q_GADGET
    Q_PROPERTY(CallcarCreateRetDataModel retData MEMBER retData)
public:
    CallcarCreateRetDataModel retData;
    bool operator==(const CallcarCreateResponseModel &) const = default;
};
Q_DECLARE_METATYPE(CallcarCreateResponseModel)
