/*
 * Describes the reply carrying the salary second password: the envelope plus a payload with one
 * text. Both retData and lv2Pwd are optional, so a reply without them still reads, with lv2Pwd
 * left null.
 */
#pragma once

#include "core/wire/ResponseModel.h"
#include <QMetaType>
#include <QString>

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
struct SalaryPwdGetResponseModel : public ResponseModel
{
    Q_GADGET
    Q_PROPERTY(SalaryPwdGetRetDataModel retData MEMBER retData)
public:
    SalaryPwdGetRetDataModel retData;
    bool operator==(const SalaryPwdGetResponseModel &) const = default;
};
Q_DECLARE_METATYPE(SalaryPwdGetResponseModel)
