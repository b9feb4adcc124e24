#pragma once

#include <QString>

// The arguments of a call-car order, collected by the screens that order a car; fields that do
// not apply hold the empty string.
struct CallCarCreateRequestModel
{
    QString distance;
    QString orderType;
    QString startTime;
    QString persions;
    QString prices;
    QString from;
    QString fromEdited;
    QString fromLongitude;
    QString fromLatitude;
    QString to;
    QString toEdited;
    QString toLongitude;
    QString toLatitude;
    QString driverId;
    QString carpoolId;
};
