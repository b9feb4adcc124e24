#pragma once

#include <QGeoPositionInfo>

// One fix of the user's position as the location service reports it.
struct UserLocation
{
    QGeoPositionInfo location;
    bool isUpdating = false;
    QGeoCoordinate coordinate() const { return location.coordinate(); }
};
