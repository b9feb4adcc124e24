#pragma once

#include "core/wire/ResponseModel.h"
#include <QMetaType>
#include <QString>

// The payload of the reply below; it carries nothing the client reads.
struct ForgotPasswordRetDataModel
{
    Q_GADGET
public:
    bool operator==(const ForgotPasswordRetDataModel &) const = default;
};
Q_DECLARE_METATYPE(ForgotPasswordRetDataModel)

// Reply to the password reset.
struct ForgotPasswordResponseModel : public ResponseModel
{
    Q_GADGET
    Q_PROPERTY(ForgotPasswordRetDataModel retData MEMBER retData)
public:
    ForgotPasswordRetDataModel retData;
    bool operator==(const ForgotPasswordResponseModel &) const = default;
};
Q_DECLARE_METATYPE(ForgotPasswordResponseModel)
