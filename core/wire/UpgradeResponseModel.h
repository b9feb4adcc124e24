#pragma once

#include <QMetaType>
#include <QString>
#include "core/wire/CommParamModel.h"
#include "core/wire/UpgradeModel.h"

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
struct UpgradeResponseModel
{
    Q_GADGET
    Q_PROPERTY(QString code MEMBER code REQUIRED)
    Q_PROPERTY(QString desc MEMBER desc REQUIRED)
    Q_PROPERTY(CommParamModel commParam MEMBER commParam REQUIRED)
    Q_PROPERTY(UpgradeRetDataModel retData MEMBER retData REQUIRED)
public:
    QString code;
    QString desc;
    CommParamModel commParam;
    UpgradeRetDataModel retData;
    bool operator==(const UpgradeResponseModel &) const = default;
};
Q_DECLARE_METATYPE(UpgradeResponseModel)
