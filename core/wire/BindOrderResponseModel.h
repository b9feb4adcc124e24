#pragma once

#include <QMetaType>
#include <QString>
#include "core/wire/CommParamModel.h"

// The payload of the reply below.
struct BindOrderRetDataModel
{
    Q_GADGET
    Q_PROPERTY(QString bindOrder MEMBER bindOrder)
    Q_PROPERTY(QString doWin MEMBER doWin)
public:
    QString bindOrder;
    QString doWin;
    bool operator==(const BindOrderRetDataModel &) const = default;
};
Q_DECLARE_METATYPE(BindOrderRetDataModel)

// Reply with the user's bind order.
struct BindOrderResponseModel
{
    Q_GADGET
    Q_PROPERTY(QString code MEMBER code REQUIRED)
    Q_PROPERTY(QString desc MEMBER desc REQUIRED)
    Q_PROPERTY(CommParamModel commParam MEMBER commParam REQUIRED)
    Q_PROPERTY(BindOrderRetDataModel retData MEMBER retData)
public:
    QString code;
    QString desc;
    CommParamModel commParam;
    BindOrderRetDataModel retData;
    bool operator==(const BindOrderResponseModel &) const = default;
};
Q_DECLARE_METATYPE(BindOrderResponseModel)
