/*
 * Declares the bind-order reply as gadget records. Their MEMBER properties let the dictionary
 * conversion fill the fields by name, with retData filled from its own nested dictionary.
 * Q_DECLARE_METATYPE lets each record travel in a QVariant.
 */
#pragma once

#include "core/wire/ResponseModel.h"
#include <QMetaType>
#include <QString>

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
struct BindOrderResponseModel : public ResponseModel
{
    Q_GADGET
    Q_PROPERTY(BindOrderRetDataModel retData MEMBER retData)
public:
    BindOrderRetDataModel retData;
    bool operator==(const BindOrderResponseModel &) const = default;
};
Q_DECLARE_METATYPE(BindOrderResponseModel)
