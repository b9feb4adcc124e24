#pragma once

#include "core/wire/ResponseModel.h"
#include <QMetaType>
#include <QString>

// The payload of the reply below; it carries nothing the client reads.
struct CarpoolDeletetRetDataModel
{
    Q_GADGET
public:
    bool operator==(const CarpoolDeletetRetDataModel &) const = default;
};
Q_DECLARE_METATYPE(CarpoolDeletetRetDataModel)

// Reply to deleting, leaving or removing a member from a carpool.
struct CarpoolDeletetResponseModel : public ResponseModel
{
    Q_GADGET
    Q_PROPERTY(CarpoolDeletetRetDataModel retData MEMBER retData)
public:
    CarpoolDeletetRetDataModel retData;
    bool operator==(const CarpoolDeletetResponseModel &) const = default;
};
Q_DECLARE_METATYPE(CarpoolDeletetResponseModel)
