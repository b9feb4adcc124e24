#pragma once

#include <QMetaType>
#include <QString>
#include "core/wire/CommParamModel.h"
#include "core/wire/CarpoolModel.h"

// The payload of the reply below.
struct CarpoolJoinRetDataModel
{
    Q_GADGET
    Q_PROPERTY(CarpoolModel carpool MEMBER carpool)
public:
    CarpoolModel carpool;
    bool operator==(const CarpoolJoinRetDataModel &) const = default;
};
Q_DECLARE_METATYPE(CarpoolJoinRetDataModel)

// Reply to joining a carpool.
struct CarpoolJoinResponseModel
{
    Q_GADGET
    Q_PROPERTY(QString code MEMBER code REQUIRED)
    Q_PROPERTY(QString desc MEMBER desc REQUIRED)
    Q_PROPERTY(CommParamModel commParam MEMBER commParam REQUIRED)
    Q_PROPERTY(CarpoolJoinRetDataModel retData MEMBER retData REQUIRED)
public:
    QString code;
    QString desc;
    CommParamModel commParam;
    CarpoolJoinRetDataModel retData;
    bool operator==(const CarpoolJoinResponseModel &) const = default;
};
Q_DECLARE_METATYPE(CarpoolJoinResponseModel)
