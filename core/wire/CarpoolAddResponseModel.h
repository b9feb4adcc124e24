/*
 * Declares the reply to a new carpool as gadget records filled by property name. The payload wraps
 * one CarpoolModel, and the metatype declarations let both records be held in QVariants.
 */
#pragma once

#include "core/wire/CarpoolModel.h"
#include "core/wire/ResponseModel.h"
#include <QMetaType>
#include <QString>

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
struct CarpoolAddResponseModel : public ResponseModel
{
    Q_GADGET
    Q_PROPERTY(CarpoolAddRetDataModel retData MEMBER retData)
public:
    CarpoolAddRetDataModel retData;
    bool operator==(const CarpoolAddResponseModel &) const = default;
};
Q_DECLARE_METATYPE(CarpoolAddResponseModel)
