#pragma once

#include "core/wire/OrderModel.h"
#include "core/wire/ResponseModel.h"
#include <QList>
#include <QMetaType>
#include <QString>

// The payload of the reply below.
struct OrderListRetDataModel
{
    Q_GADGET
    Q_PROPERTY(QList<OrderModel> orders MEMBER orders REQUIRED)
    Q_PROPERTY(QString timeline MEMBER timeline)
    Q_PROPERTY(QString offset MEMBER offset)
    Q_PROPERTY(QString max MEMBER max)
    Q_PROPERTY(QString lastPage MEMBER lastPage)
public:
    QList<OrderModel> orders;
    QString timeline;
    QString offset;
    QString max;
    QString lastPage;
    bool operator==(const OrderListRetDataModel &) const = default;
};
Q_DECLARE_METATYPE(OrderListRetDataModel)

// A page of the user's orders, or the orders asked for by number.
struct OrderListResponseModel : public ResponseModel
{
    Q_GADGET
    Q_PROPERTY(OrderListRetDataModel retData MEMBER retData REQUIRED)
public:
    OrderListRetDataModel retData;
    bool operator==(const OrderListResponseModel &) const = default;
};
Q_DECLARE_METATYPE(OrderListResponseModel)
