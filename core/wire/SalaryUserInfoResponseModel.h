/*
 * Declares the two reply records of the salary statement request as Qt gadgets. Each field is a
 * MEMBER property, so it can be read and written by name through the meta-object. The defaulted
 * operator== compares every field, and Q_DECLARE_METATYPE lets both records be registered and
 * carried in a QVariant.
 */
#pragma once

#include "core/wire/ResponseModel.h"
#include <QMetaType>
#include <QString>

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
struct SalaryUserInfoResponseModel : public ResponseModel
{
    Q_GADGET
    Q_PROPERTY(SalaryUserInfoRetDataModel retData MEMBER retData)
public:
    SalaryUserInfoRetDataModel retData;
    bool operator==(const SalaryUserInfoResponseModel &) const = default;
};
Q_DECLARE_METATYPE(SalaryUserInfoResponseModel)
