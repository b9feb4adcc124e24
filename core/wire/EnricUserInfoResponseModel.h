#pragma once

#include <QMetaType>
#include <QString>
#include "core/wire/CommParamModel.h"
#include "core/wire/McUserModel.h"

// The payload of the reply below.
struct EnricUserInfoRetDataModel
{
    Q_GADGET
    Q_PROPERTY(McUserModel mcUser MEMBER mcUser)
public:
    McUserModel mcUser;
    bool operator==(const EnricUserInfoRetDataModel &) const = default;
};
Q_DECLARE_METATYPE(EnricUserInfoRetDataModel)

// Reply to the profile update.
struct EnricUserInfoResponseModel
{
    Q_GADGET
    Q_PROPERTY(QString code MEMBER code REQUIRED)
    Q_PROPERTY(QString desc MEMBER desc REQUIRED)
    Q_PROPERTY(CommParamModel commParam MEMBER commParam REQUIRED)
    Q_PROPERTY(EnricUserInfoRetDataModel retData MEMBER retData)
public:
    QString code;
    QString desc;
    CommParamModel commParam;
    EnricUserInfoRetDataModel retData;
    bool operator==(const EnricUserInfoResponseModel &) const = default;
};
Q_DECLARE_METATYPE(EnricUserInfoResponseModel)
