/*
 * Declares the reply to joining a carpool as gadget records filled by property name. The payload
 * carries the joined CarpoolModel, and the outer record's retData property is marked REQUIRED.
 */
#pragma once

#include "core/wire/CarpoolModel.h"
#include "core/wire/ResponseModel.h"
#include <QMetaType>
#include <QString>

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
struct CarpoolJoinResponseModel : public ResponseModel
{
    Q_GADGET
    Q_PROPERTY(CarpoolJoinRetDataModel retData MEMBER retData REQUIRED)
public:
    CarpoolJoinRetDataModel retData;
    bool operator==(const CarpoolJoinResponseModel &) const = default;
};
Q_DECLARE_METATYPE(CarpoolJoinResponseModel)
