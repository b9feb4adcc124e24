#pragma once

#include <QMetaType>
#include <QString>
#include "core/wire/CommParamModel.h"

// The payload of the reply below.
struct SalaryPwdGetRetDataModel
{
    Q_GADGET
    Q_PROPERTY(QString lv2Pwd MEMBER lv2Pwd)
public:
    QString lv2Pwd;
    bool operator==(const SalaryPwdGetRetDataModel &) const = default;
};
Q_DECLARE_METATYPE(SalaryPwdGetRetDataModel)

// Reply carrying the salary second password.
struct SalaryPwdGetResponseModel
{
    Q_GADGET
    Q_PROPERTY(QString code MEMBER code REQUIRED)
    Q_PROPERTY(QString desc MEMBER desc REQUIRED)
    Q_PROPERTY(CommParamModel commParam MEMBER commParam REQUIRED)
    Q_PROPERTY(SalaryPwdGetRetDataModel retData MEMBER retData)
public:
    QString code;
    QString desc;
    CommParamModel commParam;
    SalaryPwdGetRetDataModel retData;
    bool operator==(const SalaryPwdGetResponseModel &) const = default;
};
Q_DECLARE_METATYPE(SalaryPwdGetResponseModel)
