/*
 * Declares the reply for a single carpool as gadget records. Its payload holds the CarpoolModel
 * and a typed QList<OrderModel> of its call-car orders, and both properties are marked REQUIRED.
 * The outer retData property is marked REQUIRED as well.
 */
#pragma once

#include "core/wire/CarpoolModel.h"
#include "core/wire/OrderModel.h"
#include "core/wire/ResponseModel.h"
#include <QList>
#include <QMetaType>
#include <QString>

// The payload of the reply below.
struct CarpoolItemRetDataModel
{
    Q_GADGET
    Q_PROPERTY(CarpoolModel carpool MEMBER carpool REQUIRED)
    Q_PROPERTY(QList<OrderModel> callcarList MEMBER callcarList REQUIRED)
public:
    CarpoolModel carpool;
    QList<OrderModel> callcarList;
    bool operator==(const CarpoolItemRetDataModel &) const = default;
};
Q_DECLARE_METATYPE(CarpoolItemRetDataModel)

// One carpool with the orders made for it.
struct CarpoolItemResponseModel : public ResponseModel
{
    Q_GADGET
    Q_PROPERTY(CarpoolItemRetDataModel retData MEMBER retData REQUIRED)
public:
    CarpoolItemRetDataModel retData;
    bool operator==(const CarpoolItemResponseModel &) const = default;
};
Q_DECLARE_METATYPE(CarpoolItemResponseModel)
