#pragma once

#include "platform/map/Annotations.h"

#include <QtGlobal>

// A marker of the place-selection map: start, end, stop, station, route step or way point,
// with the rotation of its image in degrees.
class RouteAnnotation : public PointAnnotation
{
public:
    enum Type : qint32 { Start = 0, End = 1, Bus = 2, Rail = 3, Step = 4, WayPointNode = 5 };

    qint32 type = Start;
    qint32 degree = 0;
};
