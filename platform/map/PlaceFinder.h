#pragma once

#include "platform/map/MapDataset.h"
#include "platform/map/SearchTypes.h"

// Keyword search over the dataset's named places in one city: a place matches when its name
// or address contains the keyword (case-insensitive). Exact names come first, then names that
// start with the keyword, then the rest, each in the dataset's order. Answers one page.
class PlaceFinder
{
public:
    explicit PlaceFinder(const MapDataset &dataset) : m_dataset(dataset) {}

    // "上海" and "上海市" both name the dataset's city "上海市".
    bool servesCity(const QString &city) const;
    SearchErrorCode search(const QString &city, const QString &keyword, int pageIndex, int pageCapacity,
                           PoiResult *result) const;

private:
    const MapDataset &m_dataset;
};
