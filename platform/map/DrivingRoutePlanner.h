#pragma once

#include "platform/map/MapDataset.h"
#include "platform/map/SearchTypes.h"

// Plans the quickest driving route over a dataset's road graph (A* on the time each road takes
// at its class's typical speed), as a driver would take it: up the elevated roads rather than
// through the streets.
// Each end is joined to its nearest junction in a straight line; consecutive edges of one road
// make one step with a Chinese instruction ("沿世纪大道行驶1.2公里，左转进入张江路"), a tunnel
// or bridge read as passed through ("经延安东路隧道行驶2.3公里，右转进入陆家嘴环路").
class DrivingRoutePlanner
{
public:
    // A point farther than this from every junction lies beyond the map.
    static constexpr double kMaxSnapMetres = 5000.0;

    explicit DrivingRoutePlanner(const MapDataset &dataset) : m_dataset(dataset) {}

    SearchErrorCode plan(const QGeoCoordinate &from, const QGeoCoordinate &to, DrivingRouteLine *line) const;

    // The nodes of the quickest path between two nodes, both ends included; empty when apart.
    std::vector<int> quickestPath(int fromNode, int toNode) const;

    // "850米", "1.2公里", "12公里".
    static QString distanceText(double metres);
    // The turn from one heading to the next: "直行", "左转", "右转", "向左前方行驶" ...
    static QString turnText(double fromBearing, double toBearing);

private:
    const MapDataset &m_dataset;
};
