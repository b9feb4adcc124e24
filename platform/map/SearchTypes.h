#pragma once

#include "platform/map/MapGeometry.h"

#include <QGeoCoordinate>
#include <QList>
#include <QString>

#include <vector>

// Answers of the map service's searches. Every answer carries the id of the request that
// produced it (the id the request operation returned), so a caller can tell answers apart.
using SearchRequestId = quint64;

enum class SearchErrorCode {
    NoError = 0,
    AmbiguousKeyword = 1,
    AmbiguousRouteAddress = 2,
    ResultNotFound = 3, // nothing matches; for a route: the two places are not connected
    OutOfMapArea = 4, // a point lies beyond the map's data
    MapDataUnavailable = 5,
};

struct AddressComponent
{
    QString province;
    QString city;
    QString district;
    QString streetName;
    QString streetNumber;
};

struct ReverseGeoCodeResult
{
    SearchRequestId requestId = 0;
    QString address;
    AddressComponent addressDetail;
    QGeoCoordinate location;
};

struct PoiInfo
{
    QString name;
    QString address;
    QString city;
    QGeoCoordinate pt;
};

struct PoiResult
{
    SearchRequestId requestId = 0;
    int totalPoiNum = 0;
    int currPoiNum = 0;
    int pageNum = 0;
    int pageIndex = 0;
    QList<PoiInfo> poiInfoList;
};

struct RouteNode
{
    QString title;
    QGeoCoordinate location;
};

struct RouteStep
{
    QGeoCoordinate entrace;
    QString entraceInstruction;
    QString instruction;
    int direction = 0; // in units of 30 degrees clockwise from north, 0 to 11
    int distance = 0; // whole metres
    std::vector<MapPoint> points;
    int pointsCount() const { return int(points.size()); }
};

struct WayPoint
{
    QString name;
    QGeoCoordinate pt;
};

struct DrivingRouteLine
{
    int distance = 0; // whole metres
    RouteNode starting;
    RouteNode terminal;
    QList<RouteStep> steps;
    QList<WayPoint> wayPoints;
};

struct DrivingRouteResult
{
    SearchRequestId requestId = 0;
    QList<DrivingRouteLine> routes;
};
