/*
 * Describes one call-car order with a nested driver and passenger, as an element of the order
 * list. All fields are optional. An mcDriver or mcUser that is not a JSON object is left empty,
 * but a text field holding a boolean, array or object fails the order. Because the list's orders
 * are REQUIRED, that failure rejects the whole reply.
 */
#pragma once

#include "core/wire/McDriverModel.h"
#include "core/wire/McUserModel.h"
#include <QMetaType>
#include <QString>

// A call-car order with its driver and passenger.
struct OrderModel
{
    Q_GADGET
    Q_PROPERTY(QString orderId MEMBER orderId)
    Q_PROPERTY(QString orderType MEMBER orderType)
    Q_PROPERTY(QString createTime MEMBER createTime)
    Q_PROPERTY(QString getTime MEMBER getTime)
    Q_PROPERTY(QString startTime MEMBER startTime)
    Q_PROPERTY(QString finishTime MEMBER finishTime)
    Q_PROPERTY(QString status MEMBER status)
    Q_PROPERTY(QString cancelType MEMBER cancelType)
    Q_PROPERTY(McDriverModel mcDriver MEMBER mcDriver)
    Q_PROPERTY(McUserModel mcUser MEMBER mcUser)
    Q_PROPERTY(QString from MEMBER from)
    Q_PROPERTY(QString fromEdited MEMBER fromEdited)
    Q_PROPERTY(QString fromLongitude MEMBER fromLongitude)
    Q_PROPERTY(QString fromLatitude MEMBER fromLatitude)
    Q_PROPERTY(QString to MEMBER to)
    Q_PROPERTY(QString toEdited MEMBER toEdited)
    Q_PROPERTY(QString toLongitude MEMBER toLongitude)
    Q_PROPERTY(QString toLatitude MEMBER toLatitude)
    Q_PROPERTY(QString distance MEMBER distance)
    Q_PROPERTY(QString expectTime MEMBER expectTime)
    Q_PROPERTY(QString driverScores MEMBER driverScores)
    Q_PROPERTY(QString staffScores MEMBER staffScores)
public:
    // The kinds of order `orderType` names: a car now, or one booked for a later time.
    static inline const QString kOrderTypeNow = QStringLiteral("1");
    // Being static and not declared as properties, these constants are never read from or written
    // to JSON, and the defaulted operator== ignores them.
    static inline const QString kOrderTypeBooked = QStringLiteral("2");

    QString orderId;
    // Compared against the constants above as text. A JSON number 2 from the server also becomes
    // "2" and matches kOrderTypeBooked.
    QString orderType;
    QString createTime;
    QString getTime;
    QString startTime;
    QString finishTime;
    QString status;
    QString cancelType;
    McDriverModel mcDriver;
    McUserModel mcUser;
    QString from;
    QString fromEdited;
    QString fromLongitude;
    QString fromLatitude;
    QString to;
    QString toEdited;
    QString toLongitude;
    QString toLatitude;
    QString distance;
    QString expectTime;
    QString driverScores;
    QString staffScores;
    bool operator==(const OrderModel &) const = default;
};
Q_DECLARE_METATYPE(OrderModel)
