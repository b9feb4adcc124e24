/*
 * Declares a driver-list reply as gadget records for the dictionary conversion. The payload's
 * drivers property, marked REQUIRED, is a typed QList<McDriverModel>, so each element must convert
 * to McDriverModel or the whole list is dropped.
 */
#pragma once

#include "core/wire/McDriverModel.h"
#include "core/wire/ResponseModel.h"
#include <QList>
#include <QMetaType>
#include <QString>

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
struct CallcarMyDriversResponseModel : public ResponseModel
{
    Q_GADGET
    Q_PROPERTY(CallCarMyDriverRetDataModel retData MEMBER retData)
public:
    CallCarMyDriverRetDataModel retData;
    bool operator==(const CallcarMyDriversResponseModel &) const = default;
};
Q_DECLARE_METATYPE(CallcarMyDriversResponseModel)
