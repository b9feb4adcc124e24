/*
 * Declares the version-check reply as two nested gadgets: the response carries retData, and
 * retData carries the UpgradeModel. Both properties are marked REQUIRED, and each record is
 * registered as a meta-type so it can be reached by name.
 */
#pragma once

#include "core/wire/ResponseModel.h"
#include "core/wire/UpgradeModel.h"
#include <QMetaType>
#include <QString>

// The payload of the reply below.
struct UpgradeRetDataModel
{
    Q_GADGET
    Q_PROPERTY(UpgradeModel upgrade MEMBER upgrade REQUIRED)
public:
    UpgradeModel upgrade;
    bool operator==(const UpgradeRetDataModel &) const = default;
};
Q_DECLARE_METATYPE(UpgradeRetDataModel)

// Reply to the version check.
struct UpgradeResponseModel : public ResponseModel
{
    Q_GADGET
    Q_PROPERTY(UpgradeRetDataModel retData MEMBER retData REQUIRED)
public:
    UpgradeRetDataModel retData;
    bool operator==(const UpgradeResponseModel &) const = default;
};
Q_DECLARE_METATYPE(UpgradeResponseModel)
