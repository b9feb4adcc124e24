#pragma once

#include <QMetaType>
#include <QString>
#include "core/wire/CommParamModel.h"
#include "core/wire/CarpoolModel.h"
#include "core/wire/OrderModel.h"
#include <QList>

// The payload of the reply below.
struct CarpoolItemRetDataModel
{
    Q_GADGET
    Q_PROPERTY(CarpoolModel carpool MEMBER carpool REQUIRED)
    Q_PROPERTY(QList<OrderModel> callcarList MEMBER callcarList REQUIRED)
public:
    CarpoolModel carpool;
    QList<OrderModel> callcarList;
    bool operator==(const CarpoolItemRetDataModel &) const = default;
};
Q_DECLARE_METATYPE(CarpoolItemRetDataModel)

// One carpool with the orders made for it.
struct CarpoolItemResponseModel
{
    Q_GADGET
    Q_PROPERTY(QString code MEMBER code REQUIRED)
    Q_PROPERTY(QString desc MEMBER desc REQUIRED)
    Q_PROPERTY(CommParamModel commParam MEMBER commParam REQUIRED)
    Q_PROPERTY(CarpoolItemRetDataModel retData MEMBER retData REQUIRED)
public:
    QString code;
    QString desc;
    CommParamModel commParam;
    CarpoolItemRetDataModel retData;
    bool operator==(const CarpoolItemResponseModel &) const = default;
};
Q_DECLARE_METATYPE(CarpoolItemResponseModel)
