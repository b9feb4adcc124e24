#pragma once

#include <QMetaType>
#include <QString>
#include "core/wire/CommParamModel.h"
#include "core/wire/McDriverModel.h"
#include <QList>

// The payload of the reply below.
struct CallCarMyDriverRetDataModel
{
    Q_GADGET
    Q_PROPERTY(QList<McDriverModel> drivers MEMBER drivers REQUIRED)
public:
    QList<McDriverModel> drivers;
    bool operator==(const CallCarMyDriverRetDataModel &) const = default;
};
Q_DECLARE_METATYPE(CallCarMyDriverRetDataModel)

// A list of drivers.
struct CallcarMyDriversResponseModel
{
    Q_GADGET
    Q_PROPERTY(QString code MEMBER code REQUIRED)
    Q_PROPERTY(QString desc MEMBER desc REQUIRED)
    Q_PROPERTY(CommParamModel commParam MEMBER commParam REQUIRED)
    Q_PROPERTY(CallCarMyDriverRetDataModel retData MEMBER retData)
public:
    QString code;
    QString desc;
    CommParamModel commParam;
    CallCarMyDriverRetDataModel retData;
    bool operator==(const CallcarMyDriversResponseModel &) const = default;
};
Q_DECLARE_METATYPE(CallcarMyDriversResponseModel)
