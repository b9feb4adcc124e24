#pragma once

#include <QMetaType>
#include <QString>
#include "core/wire/CommParamModel.h"

// The payload of the reply below.
struct SalaryUserInfoRetDataModel
{
    Q_GADGET
    Q_PROPERTY(QString salaryId MEMBER salaryId)
    Q_PROPERTY(QString staffNo MEMBER staffNo)
    Q_PROPERTY(QString pushTime MEMBER pushTime)
    Q_PROPERTY(QString content MEMBER content)
    Q_PROPERTY(QString isNew MEMBER isNew)
public:
    QString salaryId;
    QString staffNo;
    QString pushTime;
    QString content;
    QString isNew;
    bool operator==(const SalaryUserInfoRetDataModel &) const = default;
};
Q_DECLARE_METATYPE(SalaryUserInfoRetDataModel)

// Reply to the salary statement request; content is enciphered.
struct SalaryUserInfoResponseModel
{
    Q_GADGET
    Q_PROPERTY(QString code MEMBER code REQUIRED)
    Q_PROPERTY(QString desc MEMBER desc REQUIRED)
    Q_PROPERTY(CommParamModel commParam MEMBER commParam REQUIRED)
    Q_PROPERTY(SalaryUserInfoRetDataModel retData MEMBER retData)
public:
    QString code;
    QString desc;
    CommParamModel commParam;
    SalaryUserInfoRetDataModel retData;
    bool operator==(const SalaryUserInfoResponseModel &) const = default;
};
Q_DECLARE_METATYPE(SalaryUserInfoResponseModel)
