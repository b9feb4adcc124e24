#pragma once

#include "core/wire/ResponseModel.h"
#include <QMetaType>
#include <QString>

// The payload of the reply below; it carries nothing the client reads.
struct OrderAppraiseRetDataModel
{
    Q_GADGET
public:
    bool operator==(const OrderAppraiseRetDataModel &) const = default;
};
Q_DECLARE_METATYPE(OrderAppraiseRetDataModel)

// Reply to an appraisal.
struct OrderAppraiseResponseModel : public ResponseModel
{
    Q_GADGET
    Q_PROPERTY(OrderAppraiseRetDataModel retData MEMBER retData)
public:
    OrderAppraiseRetDataModel retData;
    bool operator==(const OrderAppraiseResponseModel &) const = default;
};
Q_DECLARE_METATYPE(OrderAppraiseResponseModel)
