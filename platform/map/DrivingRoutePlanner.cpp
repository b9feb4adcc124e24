#include "platform/map/DrivingRoutePlanner.h"

#include "platform/cpu/SimdState.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

namespace {

int directionUnits(double bearing)
{
    return int(std::lround(bearing / 30.0)) % 12;
}

constexpr int kFrom = -1, kTo = -2;

// A trip laid along the quickest path: its corners (the start, the path's junctions, the end;
// ends that sit on their junction add nothing) and the legs between them, each with its road
// (-1 for a leg off the network) and its length.
struct Route
{
    struct Corner
    {
        MapPoint point;
        int node; // or kFrom, kTo
    };
    QGeoCoordinate from;
    QGeoCoordinate to;
    std::vector<Corner> corners;
    std::vector<int> legRoad;
    std::vector<double> legMetres;

    QGeoCoordinate coordinateOf(const Corner &c, const MapDataset &dataset) const
    {
        return c.node == kFrom ? from : c.node == kTo ? to : dataset.nodes()[c.node];
    }
};

// The corners and legs from `from` through the path's junctions to `to`; `fromSnap` and
// `toSnap` are how far each end lies from the junction it joins.
Route layOutRoute(const MapDataset &dataset, const QGeoCoordinate &from, double fromSnap, const QGeoCoordinate &to,
                  double toSnap, const std::vector<int> &path)
{
    const MapDataset::Graph &g = dataset.graph();
    const auto &nodePoints = dataset.nodePoints();
    Route route{from, to, {}, {}, {}};
    route.corners.reserve(path.size() + 2);
    const auto addFree = [&](int which) {
        const QGeoCoordinate &c = which == kFrom ? from : to;
        if (!route.corners.empty()) {
            route.legRoad.push_back(-1);
            route.legMetres.push_back(MapGeometry::metresBetween(route.coordinateOf(route.corners.back(), dataset), c));
        }
        route.corners.push_back({MapGeometry::pointForCoordinate(c), which});
    };
    if (path.size() == 1) {
        // Both ends by one junction: straight from one to the other.
        addFree(kFrom);
        addFree(kTo);
        return route;
    }
    if (fromSnap > 1.0)
        addFree(kFrom);
    for (size_t i = 0; i < path.size(); ++i) {
        if (i > 0) {
            // Of two roads between the same junctions, the quicker one, as the search took.
            int edge = -1;
            for (int e = g.edgeOffsets[path[i - 1]]; e < g.edgeOffsets[path[i - 1] + 1]; ++e)
                if (g.edgeTargets[e] == path[i] && (edge < 0 || g.edgeSeconds[e] < g.edgeSeconds[edge]))
                    edge = e;
            route.legRoad.push_back(g.edgeRoads[edge]);
            route.legMetres.push_back(g.edgeMetres[edge]);
        } else if (!route.corners.empty()) {
            route.legRoad.push_back(-1);
            route.legMetres.push_back(fromSnap);
        }
        route.corners.push_back({nodePoints[path[i]], path[i]});
    }
    if (toSnap > 1.0)
        addFree(kTo);
    return route;
}

// Legs off the network borrow the road of their neighbour, or of the junction they join.
void lendRoadsToFreeLegs(const MapDataset::Graph &g, int fromNode, Route &route)
{
    std::vector<int> &legRoad = route.legRoad;
    for (size_t i = 0; i < legRoad.size(); ++i)
        if (legRoad[i] < 0) {
            if (i + 1 < legRoad.size() && legRoad[i + 1] >= 0)
                legRoad[i] = legRoad[i + 1];
            else if (i > 0)
                legRoad[i] = legRoad[i - 1];
            else if (g.edgeOffsets[fromNode] < g.edgeOffsets[fromNode + 1])
                legRoad[i] = g.edgeRoads[g.edgeOffsets[fromNode]];
        }
}

QString roadName(const MapDataset &dataset, int road)
{
    return road >= 0 ? dataset.roads()[road].name : QStringLiteral("无名道路");
}

// The step over the legs [first, end), all on one road, `metres` long in all: along the road
// (through a tunnel or over a bridge), then the turn into the next road or the arrival.
RouteStep stepOver(const MapDataset &dataset, const Route &route, size_t first, size_t end, double metres)
{
    const auto &corners = route.corners;
    const int road = route.legRoad[first];
    RouteStep step;
    step.entrace = route.coordinateOf(corners[first], dataset);
    for (size_t i = first; i <= end; ++i)
        step.points.push_back(corners[i].point);
    step.direction = directionUnits(MapGeometry::bearing(corners[first].point, corners[first + 1].point));
    step.distance = int(std::lround(metres));
    const bool crossing = road >= 0 && dataset.roads()[road].isCrossing();
    QString text = (crossing ? QStringLiteral("经%1行驶%2") : QStringLiteral("沿%1行驶%2"))
                       .arg(roadName(dataset, road), DrivingRoutePlanner::distanceText(metres));
    if (end < route.legRoad.size()) {
        const QString turn =
            DrivingRoutePlanner::turnText(MapGeometry::bearing(corners[end - 1].point, corners[end].point),
                                          MapGeometry::bearing(corners[end].point, corners[end + 1].point));
        text += QStringLiteral("，%1进入%2").arg(turn, roadName(dataset, route.legRoad[end]));
    } else {
        text += QStringLiteral("，到达终点");
    }
    step.instruction = text;
    step.entraceInstruction = text;
    return step;
}

// The route read as steps: consecutive legs on one road make one.
DrivingRouteLine stepsAlong(const MapDataset &dataset, const Route &route)
{
    DrivingRouteLine line;
    line.starting = {QStringLiteral("起点"), route.from};
    line.terminal = {QStringLiteral("终点"), route.to};
    double total = 0;
    size_t first = 0;
    while (first < route.legRoad.size()) {
        size_t end = first;
        double metres = 0;
        while (end < route.legRoad.size() && route.legRoad[end] == route.legRoad[first])
            metres += route.legMetres[end++];
        line.steps.append(stepOver(dataset, route, first, end, metres));
        total += metres;
        first = end;
    }
    line.distance = int(std::lround(total));
    return line;
}

} // namespace

QString DrivingRoutePlanner::distanceText(double metres)
{
    if (metres < 1000)
        return QStringLiteral("%1米").arg(std::lround(metres));
    const long tenths = std::lround(metres / 100.0);
    if (tenths >= 100)
        return QStringLiteral("%1公里").arg(std::lround(metres / 1000.0));
    if (tenths % 10 == 0)
        return QStringLiteral("%1公里").arg(tenths / 10);
    return QStringLiteral("%1.%2公里").arg(tenths / 10).arg(tenths % 10);
}

QString DrivingRoutePlanner::turnText(double fromBearing, double toBearing)
{
    double delta = std::fmod(toBearing - fromBearing + 540.0, 360.0) - 180.0; // -180..180, right positive
    const double a = std::abs(delta);
    if (a < 20)
        return QStringLiteral("直行");
    if (a > 160)
        return QStringLiteral("掉头");
    if (a < 45)
        return delta > 0 ? QStringLiteral("向右前方行驶") : QStringLiteral("向左前方行驶");
    return delta > 0 ? QStringLiteral("右转") : QStringLiteral("左转");
}

std::vector<int> DrivingRoutePlanner::quickestPath(int fromNode, int toNode) const
{
    const MapDataset::Graph &g = m_dataset.graph();
    const auto &points = m_dataset.nodePoints();
    const int n = int(m_dataset.nodes().size());
    if (fromNode < 0 || toNode < 0 || fromNode >= n || toNode >= n)
        return {};
    // A*: the straight line to the goal, in metres at the map's northern edge (where a map
    // point is shortest), driven at the fastest speed, never overestimates the time left.
    const double secondsPerPoint = 0.999 * MapGeometry::metresPerMapPoint(32.0) / MapDataset::fastestMetresPerSecond();
    const MapPoint goal = points[toNode];
    const auto estimate = [&](int v) {
        const double dx = points[v].x - goal.x, dy = points[v].y - goal.y;
        return std::sqrt(dx * dx + dy * dy) * secondsPerPoint;
    };
    std::vector<double> seconds(n, std::numeric_limits<double>::infinity());
    std::vector<int> prev(n, -1);
    // Each entry carries the time it was queued with, so a stale one is known without
    // estimating again.
    struct Item
    {
        double f;
        double g;
        int node;
        bool operator>(const Item &other) const { return f > other.f; }
    };
    std::priority_queue<Item, std::vector<Item>, std::greater<>> queue;
    seconds[fromNode] = 0;
    queue.push({estimate(fromNode), 0, fromNode});
    while (!queue.empty()) {
        const Item top = queue.top();
        queue.pop();
        const int u = top.node;
        if (u == toNode)
            break;
        if (top.g > seconds[u])
            continue;
        for (int e = g.edgeOffsets[u]; e < g.edgeOffsets[u + 1]; ++e) {
            const int v = g.edgeTargets[e];
            const double nd = seconds[u] + g.edgeSeconds[e];
            if (nd < seconds[v]) {
                seconds[v] = nd;
                prev[v] = u;
                queue.push({nd + estimate(v), nd, v});
            }
        }
    }
    if (fromNode != toNode && prev[toNode] < 0)
        return {};
    std::vector<int> path;
    for (int v = toNode; v != -1; v = prev[v])
        path.push_back(v);
    std::reverse(path.begin(), path.end());
    return path;
}

SearchErrorCode DrivingRoutePlanner::plan(const QGeoCoordinate &from, const QGeoCoordinate &to,
                                          DrivingRouteLine *line) const
{
    SimdState::clearUpperHalves();
    if (!m_dataset.isLoaded() || m_dataset.nodes().empty())
        return SearchErrorCode::MapDataUnavailable;
    double fromSnap = 0, toSnap = 0;
    const int fromNode = m_dataset.nearestNode(from, &fromSnap);
    const int toNode = m_dataset.nearestNode(to, &toSnap);
    if (fromSnap > kMaxSnapMetres || toSnap > kMaxSnapMetres)
        return SearchErrorCode::OutOfMapArea;
    const std::vector<int> path = quickestPath(fromNode, toNode);
    if (path.empty())
        return SearchErrorCode::ResultNotFound;
    Route route = layOutRoute(m_dataset, from, fromSnap, to, toSnap, path);
    lendRoadsToFreeLegs(m_dataset.graph(), fromNode, route);
    *line = stepsAlong(m_dataset, route);
    return SearchErrorCode::NoError;
}
