#pragma once

#include <QMetaType>
#include <QString>
#include "core/wire/CommParamModel.h"

// The payload of the reply below; it carries nothing the client reads.
struct OrderAppraiseRetDataModel
{
    Q_GADGET
public:
    bool operator==(const OrderAppraiseRetDataModel &) const = default;
};
Q_DECLARE_METATYPE(OrderAppraiseRetDataModel)

// Reply to an appraisal.
struct OrderAppraiseResponseModel
{
    Q_GADGET
    Q_PROPERTY(QString code MEMBER code REQUIRED)
    Q_PROPERTY(QString desc MEMBER desc REQUIRED)
    Q_PROPERTY(CommParamModel commParam MEMBER commParam REQUIRED)
    Q_PROPERTY(OrderAppraiseRetDataModel retData MEMBER retData)
public:
    QString code;
    QString desc;
    CommParamModel commParam;
    OrderAppraiseRetDataModel retData;
    bool operator==(const OrderAppraiseResponseModel &) const = default;
};
Q_DECLARE_METATYPE(OrderAppraiseResponseModel)
