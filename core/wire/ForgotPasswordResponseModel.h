#pragma once

#include <QMetaType>
#include <QString>
#include "core/wire/CommParamModel.h"

// The payload of the reply below; it carries nothing the client reads.
struct ForgotPasswordRetDataModel
{
    Q_GADGET
public:
    bool operator==(const ForgotPasswordRetDataModel &) const = default;
};
Q_DECLARE_METATYPE(ForgotPasswordRetDataModel)

// Reply to the password reset.
struct ForgotPasswordResponseModel
{
    Q_GADGET
    Q_PROPERTY(QString code MEMBER code REQUIRED)
    Q_PROPERTY(QString desc MEMBER desc REQUIRED)
    Q_PROPERTY(CommParamModel commParam MEMBER commParam REQUIRED)
    Q_PROPERTY(ForgotPasswordRetDataModel retData MEMBER retData)
public:
    QString code;
    QString desc;
    CommParamModel commParam;
    ForgotPasswordRetDataModel retData;
    bool operator==(const ForgotPasswordResponseModel &) const = default;
};
Q_DECLARE_METATYPE(ForgotPasswordResponseModel)
