/*
 * Describes the driver nested in an order, with the car as a nested record. All fields are
 * optional. A carInfo that is not a JSON object is left empty without failing the driver.
 */
#pragma once

#include "core/wire/McCarInfoModel.h"
#include <QMetaType>
#include <QString>

// A driver, with the car he drives.
struct McDriverModel
{
    Q_GADGET
    Q_PROPERTY(QString driverId MEMBER driverId)
    Q_PROPERTY(McCarInfoModel carInfo MEMBER carInfo)
    Q_PROPERTY(QString joinTime MEMBER joinTime)
    Q_PROPERTY(QString finishOrders MEMBER finishOrders)
    Q_PROPERTY(QString completeOrders MEMBER completeOrders)
    Q_PROPERTY(QString getOrders MEMBER getOrders)
    Q_PROPERTY(QString headPic MEMBER headPic)
    Q_PROPERTY(QString phoneNo MEMBER phoneNo)
    Q_PROPERTY(QString driveYears MEMBER driveYears)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString score MEMBER score)
    Q_PROPERTY(QString tag MEMBER tag)
public:
    QString driverId;
    McCarInfoModel carInfo;
    QString joinTime;
    QString finishOrders;
    QString completeOrders;
    QString getOrders;
    QString headPic;
    QString phoneNo;
    QString driveYears;
    QString name;
    QString score;
    QString tag;
    bool operator==(const McDriverModel &) const = default;
};
Q_DECLARE_METATYPE(McDriverModel)
