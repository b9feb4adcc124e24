#pragma once

#include "platform/map/MapDataset.h"

// A small road graph east of the Huangpu:
//
//   D(31.2150,121.5000)
//   |  北路
//   |        E(31.2100,121.5200)
//   | 西路   | 东路
//   A ------ B ------ C        南路: A-B-C (along 31.2000)
//
// plus 孤岛路 G-H far to the north-east, joined to nothing.
namespace MapFixture {

enum Node { A, B, C, D, E, G, H };

inline QGeoCoordinate at(Node node)
{
    static const QGeoCoordinate nodes[] = {{31.2000, 121.5000}, {31.2000, 121.5100}, {31.2000, 121.5200},
                                           {31.2150, 121.5000}, {31.2100, 121.5200}, {31.3000, 121.6000},
                                           {31.3010, 121.6000}};
    return nodes[node];
}

inline MapDataset dataset()
{
    std::vector<QGeoCoordinate> nodes;
    for (Node n : {A, B, C, D, E, G, H})
        nodes.push_back(at(n));
    using R = MapDataset::RoadClass;
    std::vector<MapDataset::Road> roads = {
        {R::Arterial, "南路", {A, B, C}}, {R::Street, "西路", {A, D}}, {R::Street, "北路", {D, E}},
        {R::Street, "东路", {C, E}},      {R::Street, "孤岛路", {G, H}},
    };
    std::vector<MapDataset::Place> places = {{"南站", "南路1号", "transport", at(B), {}}};
    std::vector<MapDataset::District> districts = {{"浦东新区", at(A), {at(A)}}};
    return MapDataset::fromParts(nodes, roads, places, districts);
}

} // namespace MapFixture
