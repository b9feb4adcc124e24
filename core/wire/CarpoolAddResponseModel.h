#pragma once

#include <QMetaType>
#include <QString>
#include "core/wire/CommParamModel.h"
#include "core/wire/CarpoolModel.h"

// The payload of the reply below.
struct CarpoolAddRetDataModel
{
    Q_GADGET
    Q_PROPERTY(CarpoolModel carpool MEMBER carpool)
public:
    CarpoolModel carpool;
    bool operator==(const CarpoolAddRetDataModel &) const = default;
};
Q_DECLARE_METATYPE(CarpoolAddRetDataModel)

// Reply to a new carpool.
struct CarpoolAddResponseModel
{
    Q_GADGET
    Q_PROPERTY(QString code MEMBER code REQUIRED)
    Q_PROPERTY(QString desc MEMBER desc REQUIRED)
    Q_PROPERTY(CommParamModel commParam MEMBER commParam REQUIRED)
    Q_PROPERTY(CarpoolAddRetDataModel retData MEMBER retData)
public:
    QString code;
    QString desc;
    CommParamModel commParam;
    CarpoolAddRetDataModel retData;
    bool operator==(const CarpoolAddResponseModel &) const = default;
};
Q_DECLARE_METATYPE(CarpoolAddResponseModel)
