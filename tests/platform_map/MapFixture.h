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
        {R::Arterial, "南路", {A, B, C}}, {R::Street, "西路", {A, D}},   {R::Street, "北路", {D, E}},
        {R::Street, "东路", {C, E}},      {R::Street, "孤岛路", {G, H}},
    };
    std::vector<MapDataset::Place> places = {{"南站", "南路1号", "transport", at(B), {}}};
    std::vector<MapDataset::District> districts = {{"浦东新区", at(A), {at(A)}}};
    return MapDataset::fromParts(nodes, roads, places, districts);
}

// Two banks of a river that runs north to south along 121.5000 (the river itself is no part of
// the roads): 外马路 on the west bank, 滨江路 on the east, under the river 江底隧道 in the north
// and over it 江上大桥 in the south. The tunnel's inner points lie in the river.
//
//   W1 --(T1)-- 江底隧道 --(T2)-- E1        31.2300
//   |                             |
//   W2  外马路              滨江路  E2        31.2200
//   |                             |
//   W3 ----- 江上大桥 (M) ------- E3        31.2000
//   121.4900                      121.5100
enum RiverNode { W1, W2, W3, E1, E2, E3, T1, T2, M };

inline QGeoCoordinate at(RiverNode node)
{
    static const QGeoCoordinate nodes[] = {{31.2300, 121.4900}, {31.2200, 121.4900}, {31.2000, 121.4900},
                                           {31.2300, 121.5100}, {31.2200, 121.5100}, {31.2000, 121.5100},
                                           {31.2300, 121.4960}, {31.2300, 121.5040}, {31.2000, 121.5000}};
    return nodes[node];
}

inline MapDataset riverDataset()
{
    std::vector<QGeoCoordinate> nodes;
    for (RiverNode n : {W1, W2, W3, E1, E2, E3, T1, T2, M})
        nodes.push_back(at(n));
    using R = MapDataset::RoadClass;
    using S = MapDataset::Structure;
    std::vector<MapDataset::Road> roads = {
        {R::Arterial, "外马路", {W1, W2, W3}},
        {R::Arterial, "滨江路", {E1, E2, E3}},
        {R::Arterial, "江底隧道", {W1, T1, T2, E1}, S::Tunnel},
        {R::Arterial, "江上大桥", {W3, M, E3}, S::Bridge},
    };
    std::vector<MapDataset::District> districts = {{"浦东新区", at(E2), {at(E2)}}};
    return MapDataset::fromParts(nodes, roads, {}, districts);
}

} // namespace MapFixture
