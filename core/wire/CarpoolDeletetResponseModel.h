#pragma once

#include <QMetaType>
#include <QString>
#include "core/wire/CommParamModel.h"

// The payload of the reply below; it carries nothing the client reads.
struct CarpoolDeletetRetDataModel
{
    Q_GADGET
public:
    bool operator==(const CarpoolDeletetRetDataModel &) const = default;
};
Q_DECLARE_METATYPE(CarpoolDeletetRetDataModel)

// Reply to deleting, leaving or removing a member from a carpool.
struct CarpoolDeletetResponseModel
{
    Q_GADGET
    Q_PROPERTY(QString code MEMBER code REQUIRED)
    Q_PROPERTY(QString desc MEMBER desc REQUIRED)
    Q_PROPERTY(CommParamModel commParam MEMBER commParam REQUIRED)
    Q_PROPERTY(CarpoolDeletetRetDataModel retData MEMBER retData)
public:
    QString code;
    QString desc;
    CommParamModel commParam;
    CarpoolDeletetRetDataModel retData;
    bool operator==(const CarpoolDeletetResponseModel &) const = default;
};
Q_DECLARE_METATYPE(CarpoolDeletetResponseModel)
