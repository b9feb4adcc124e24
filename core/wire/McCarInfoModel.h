/*
 * Describes the car nested in McDriverModel. All four fields are optional, and any that arrives as
 * a JSON number is kept as its decimal text.
 */
#pragma once

#include <QMetaType>
#include <QString>

// A driver's car.
struct McCarInfoModel
{
    Q_GADGET
    Q_PROPERTY(QString carId MEMBER carId)
    Q_PROPERTY(QString content MEMBER content)
    Q_PROPERTY(QString carNo MEMBER carNo)
    Q_PROPERTY(QString useDate MEMBER useDate)
public:
    QString carId;
    QString content;
    QString carNo;
    QString useDate;
    bool operator==(const McCarInfoModel &) const = default;
};
Q_DECLARE_METATYPE(McCarInfoModel)
