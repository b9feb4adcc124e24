/*
 * Checks the shared built-in map against the Huangpu river line and against real driving
 * distances. One helper finds where a straight segment crosses the river. The tests apply it to
 * every graph edge, to each named tunnel or bridge, and to straight lines between demo places to
 * tell their banks apart. Routes come from a planner over the same dataset; the tests check their
 * lengths against ranges or straight-line distance, and read their step texts.
 */
#include "support/NamedCases.h"

#include "platform/map/DrivingRoutePlanner.h"
#include "platform/map/MapDataset.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

// The compiled-in city: its river crossings, and routes between named places as long as a
// driver would find them.
namespace {

const MapDataset &city()
{
    return MapDataset::shared();
}

// Returns the first place with exactly this name. With no match it records a non-fatal failure and
// returns a default coordinate, so the test carries on.
QGeoCoordinate placeNamed(const QString &name)
{
    for (const auto &place : city().places())
        if (place.name == name)
            return place.coordinate;
    ADD_FAILURE() << "no place named " << name.toStdString();
    return {};
}

const std::vector<MapPoint> &huangpu()
{
    // Built once, on the first call, from the first water feature with the river's name. If there
    // is none, the failure is recorded once and every later crossing search finds nothing.
    static const std::vector<MapPoint> line = [] {
        for (const auto &water : city().water())
            if (water.name == QStringLiteral("黄浦江"))
                return water.points;
        ADD_FAILURE() << "the map has no 黄浦江";
        return std::vector<MapPoint>{};
    }();
    return line;
}

// Where segment a-b crosses the river's line, one point for each crossing.
std::vector<MapPoint> riverCrossings(const MapPoint &a, const MapPoint &b)
{
    // Cross product of q-p and r-p: its sign tells which side of the line through p and q the
    // point r lies on, and zero means it lies on the line.
    const auto side = [](const MapPoint &p, const MapPoint &q, const MapPoint &r) {
        return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
    };
    std::vector<MapPoint> points;
    const auto &river = huangpu();
    for (size_t i = 1; i < river.size(); ++i) {
        const MapPoint &c = river[i - 1], &d = river[i];
        const double d1 = side(c, d, a), d2 = side(c, d, b), d3 = side(a, b, c), d4 = side(a, b, d);
        // Counts a crossing only when a and b lie on opposite sides of stretch c-d, and c and d on
        // opposite sides of a-b. A value of exactly zero falls with the negative side.
        if ((d1 > 0) != (d2 > 0) && (d3 > 0) != (d4 > 0)) {
            // This is the fraction of the way from a to b where the crossing lies: with d1 = 3 and
            // d2 = -1, t = 3 / 4 = 0.75.
            const double t = d1 / (d1 - d2);
            points.push_back({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)});
        }
    }
    return points;
}

// A planner error fails the test, but the line is still returned, so the caller's distance checks
// run anyway.
DrivingRouteLine route(const QGeoCoordinate &from, const QGeoCoordinate &to)
{
    DrivingRouteLine line;
    EXPECT_EQ(DrivingRoutePlanner(city()).plan(from, to, &line), SearchErrorCode::NoError);
    return line;
}

} // namespace

TEST(HuangpuCrossings, NoRoadCrossesTheRiverButByATunnelOrBridge)
{
    ASSERT_TRUE(city().isLoaded()) << city().errorString().toStdString();
    // Requires a detailed river line, since an empty one would make every edge cross nothing and
    // pass.
    ASSERT_GT(huangpu().size(), 10u);
    const auto &g = city().graph();
    const auto &points = city().nodePoints();
    int crossingEdges = 0;
    // Edges are grouped by source node. Those of node `from` are the indexes edgeOffsets[from] up
    // to edgeOffsets[from + 1]. edgeTargets and edgeRoads give each edge's end node and road. The
    // last offset only closes the final range, hence from + 1 < size.
    for (int from = 0; from + 1 < int(g.edgeOffsets.size()); ++from)
        for (int e = g.edgeOffsets[from]; e < g.edgeOffsets[from + 1]; ++e) {
            if (riverCrossings(points[from], points[g.edgeTargets[e]]).empty())
                continue;
            const MapDataset::Road &road = city().roads()[g.edgeRoads[e]];
            EXPECT_TRUE(road.isCrossing()) << road.name.toStdString() << " crosses the river near "
                                           << city().nodes()[from].toString().toStdString();
            ++crossingEdges;
        }
    // Keeps the test from passing vacuously: at least one edge must actually cross the river.
    EXPECT_GT(crossingEdges, 0);
}

struct NamedCrossing
{
    const char *name;
    const char *road;
    MapDataset::Structure structure;
    QGeoCoordinate overTheRiver; // about where it crosses
};

void PrintTo(const NamedCrossing &c, std::ostream *out)
{
    *out << c.name;
}

class HuangpuCrossing : public ::testing::TestWithParam<NamedCrossing>
{};

TEST_P(HuangpuCrossing, IsARoadOfItsOwnAtItsPlaceJoinedOnBothBanks)
{
    const NamedCrossing &crossing = GetParam();
    const auto &roads = city().roads();
    const auto found = std::find_if(roads.begin(), roads.end(), [&](const auto &r) { return r.name == crossing.road; });
    ASSERT_NE(found, roads.end());
    EXPECT_EQ(found->structure, crossing.structure);

    std::vector<MapPoint> where;
    const auto &points = city().nodePoints();
    // Gathers every river crossing along each stretch of the road's polyline. A road that meets
    // the river twice, or not at all, fails the next check.
    for (size_t i = 1; i < found->nodes.size(); ++i)
        for (const MapPoint &p : riverCrossings(points[found->nodes[i - 1]], points[found->nodes[i]]))
            where.push_back(p);
    ASSERT_EQ(where.size(), 1u) << "crosses the river once";
    // The crossing point, turned back into a coordinate, must lie within 1000 m of the listed
    // spot; this tells close neighbours such as the Renmin and Yan'an East tunnels apart.
    EXPECT_LT(MapGeometry::metresBetween(MapGeometry::coordinateForPoint(where.front()), crossing.overTheRiver), 1000);

    // Each end node must lie on some ordinary road, so the structure reaches the streets on both
    // banks.
    for (int end : {found->nodes.front(), found->nodes.back()}) {
        const bool joined = std::any_of(roads.begin(), roads.end(), [&](const auto &other) {
            return !other.isCrossing() && std::find(other.nodes.begin(), other.nodes.end(), end) != other.nodes.end();
        });
        EXPECT_TRUE(joined) << "an end at " << city().nodes()[end].toString().toStdString() << " meets no road";
    }
}

using S = MapDataset::Structure;
INSTANTIATE_TEST_SUITE_P(
    Cases, HuangpuCrossing,
    ::testing::Values(NamedCrossing{"OuterRingTunnel", "外环隧道", S::Tunnel, {31.369, 121.517}},
                      NamedCrossing{"JungongRoadTunnel", "军工路隧道", S::Tunnel, {31.318, 121.558}},
                      NamedCrossing{"XiangyinRoadTunnel", "翔殷路隧道", S::Tunnel, {31.304, 121.566}},
                      NamedCrossing{"YangpuBridge", "杨浦大桥", S::Bridge, {31.255, 121.544}},
                      NamedCrossing{"DalianRoadTunnel", "大连路隧道", S::Tunnel, {31.246, 121.517}},
                      NamedCrossing{"XinjianRoadTunnel", "新建路隧道", S::Tunnel, {31.245, 121.506}},
                      NamedCrossing{"RenminRoadTunnel", "人民路隧道", S::Tunnel, {31.234, 121.497}},
                      NamedCrossing{"YananEastRoadTunnel", "延安东路隧道", S::Tunnel, {31.234, 121.496}},
                      NamedCrossing{"FuxingEastRoadTunnel", "复兴东路隧道", S::Tunnel, {31.224, 121.501}},
                      NamedCrossing{"NanpuBridge", "南浦大桥", S::Bridge, {31.208, 121.506}},
                      NamedCrossing{"XizangSouthRoadTunnel", "西藏南路隧道", S::Tunnel, {31.200, 121.499}},
                      NamedCrossing{"DapuRoadTunnel", "打浦路隧道", S::Tunnel, {31.191, 121.488}},
                      NamedCrossing{"LupuBridge", "卢浦大桥", S::Bridge, {31.190, 121.487}},
                      NamedCrossing{"LongyaoRoadTunnel", "龙耀路隧道", S::Tunnel, {31.164, 121.466}},
                      NamedCrossing{"XupuBridge", "徐浦大桥", S::Bridge, {31.106, 121.488}}),
    NamedCases::ByName());

struct CityTrip
{
    const char *name;
    const char *from;
    const char *to;
    double minKm;
    double maxKm;
};

void PrintTo(const CityTrip &c, std::ostream *out)
{
    *out << c.name;
}

class CityRoute : public ::testing::TestWithParam<CityTrip>
{};

TEST_P(CityRoute, IsAsLongAsTheDriveIs)
{
    const CityTrip &trip = GetParam();
    const DrivingRouteLine line = route(placeNamed(trip.from), placeNamed(trip.to));
    // Distance is in metres: for PeoplesSquareToLujiazui, 4 to 6 km becomes 4000 to 6000.
    EXPECT_GE(line.distance, trip.minKm * 1000);
    EXPECT_LE(line.distance, trip.maxKm * 1000);
}

INSTANTIATE_TEST_SUITE_P(Cases, CityRoute,
                         ::testing::Values(CityTrip{"PeoplesSquareToLujiazui", "人民广场", "陆家嘴", 4, 6},
                                           CityTrip{"PeoplesSquareToPudongAirport", "人民广场", "浦东国际机场", 40, 55},
                                           CityTrip{"PeoplesSquareToHongqiaoStation", "人民广场", "虹桥火车站", 17, 22},
                                           CityTrip{"XujiahuiToLujiazui", "徐家汇", "陆家嘴", 9, 13},
                                           CityTrip{"JinganTempleToZhangjiang", "静安寺", "张江高科", 16, 22}),
                         NamedCases::ByName());

// The stand-in back-end's demo places: between any two, a route at most 1.8 times the straight
// line on one bank, 2.2 times with the river between.
TEST(CityRoutes, BetweenAnyTwoDemoPlacesStayNearTheStraightLine)
{
    const QStringList demo = {"人民广场", "浦东国际机场", "徐家汇",   "虹桥火车站",
                              "陆家嘴",   "静安寺",       "张江高科", "五角场"};
    for (int i = 0; i < demo.size(); ++i)
        for (int j = i + 1; j < demo.size(); ++j) {
            const QGeoCoordinate a = placeNamed(demo[i]), b = placeNamed(demo[j]);
            // An odd number of crossings on the straight segment puts the two places on opposite
            // banks. An even number, zero included, means the same bank.
            const bool acrossTheRiver =
                riverCrossings(MapGeometry::pointForCoordinate(a), MapGeometry::pointForCoordinate(b)).size() % 2;
            const double straight = MapGeometry::metresBetween(a, b);
            // With a straight distance of 10 km, the route may be at most 18 km on one bank, or 22
            // km across the river.
            EXPECT_LE(route(a, b).distance, (acrossTheRiver ? 2.2 : 1.8) * straight)
                << demo[i].toStdString() << " - " << demo[j].toStdString();
        }
}

TEST(CityRoutes, FromPeoplesSquareToLujiazuiTheStepsNameTheTunnel)
{
    const DrivingRouteLine line = route(placeNamed("人民广场"), placeNamed("陆家嘴"));
    QStringList texts;
    for (const RouteStep &step : line.steps)
        texts << step.instruction;
    const QString all = texts.join('\n');
    // Steps are joined by newlines so the multiline ^ anchors at each step's start. The first
    // pattern may match inside any step. The second needs a step that begins with the tunnel
    // phrase.
    EXPECT_TRUE(all.contains(QRegularExpression("进入\\S+隧道"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QRegularExpression("^经\\S+隧道行驶", QRegularExpression::MultilineOption)))
        << all.toStdString();
}
