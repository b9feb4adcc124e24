#pragma once

#include <QString>

// The arguments of a new carpool, collected by the carpool creation screens.
struct CarpoolAddRequestModel
{
    QString content;
    QString from;
    QString fromEdit;
    QString fromLongitude;
    QString fromLatitude;
    QString to;
    QString toEdit;
    QString toLongitude;
    QString toLatitude;
    QString departTime;
    QString userMax;
    QString spendTime;
    QString distance;
};
