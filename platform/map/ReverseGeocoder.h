#pragma once

#include "platform/map/MapDataset.h"
#include "platform/map/SearchTypes.h"

// Turns a coordinate into an address from the nearest road and the district around it:
// "上海市浦东新区碧波路117号". The house number grows along the road, odd on its left side and
// even on its right.
class ReverseGeocoder
{
public:
    // Farther than this from every road counts as off the map.
    static constexpr double kMaxRoadMetres = 5000.0;

    explicit ReverseGeocoder(const MapDataset &dataset) : m_dataset(dataset) {}

    SearchErrorCode reverseGeocode(const QGeoCoordinate &coordinate, ReverseGeoCodeResult *result) const;

private:
    const MapDataset &m_dataset;
};
