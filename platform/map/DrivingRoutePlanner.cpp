#include "platform/map/DrivingRoutePlanner.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

namespace {

int directionUnits(double bearing)
{
    return int(std::lround(bearing / 30.0)) % 12;
}

} // namespace

QString DrivingRoutePlanner::distanceText(double metres)
{
    if (metres < 1000)
        return QStringLiteral("%1米").arg(std::lround(metres));
    const double km = metres / 1000.0;
    if (km >= 10)
        return QStringLiteral("%1公里").arg(std::lround(km));
    return QStringLiteral("%1公里").arg(QString::number(std::round(km * 10) / 10, 'f', 1).remove(QRegularExpression("\\.0$")));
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

std::vector<int> DrivingRoutePlanner::shortestPath(int fromNode, int toNode) const
{
    const MapDataset::Graph &g = m_dataset.graph();
    const int n = int(m_dataset.nodes().size());
    if (fromNode < 0 || toNode < 0 || fromNode >= n || toNode >= n)
        return {};
    std::vector<double> dist(n, std::numeric_limits<double>::infinity());
    std::vector<int> prev(n, -1);
    using Item = std::pair<double, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> queue;
    dist[fromNode] = 0;
    queue.push({0, fromNode});
    while (!queue.empty()) {
        const auto [d, u] = queue.top();
        queue.pop();
        if (u == toNode)
            break;
        if (d > dist[u])
            continue;
        for (int e = g.edgeOffsets[u]; e < g.edgeOffsets[u + 1]; ++e) {
            const int v = g.edgeTargets[e];
            const double nd = d + g.edgeMetres[e];
            if (nd < dist[v]) {
                dist[v] = nd;
                prev[v] = u;
                queue.push({nd, v});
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
    if (!m_dataset.isLoaded() || m_dataset.nodes().empty())
        return SearchErrorCode::MapDataUnavailable;
    double fromSnap = 0, toSnap = 0;
    const int fromNode = m_dataset.nearestNode(from, &fromSnap);
    const int toNode = m_dataset.nearestNode(to, &toSnap);
    if (fromSnap > kMaxSnapMetres || toSnap > kMaxSnapMetres)
        return SearchErrorCode::OutOfMapArea;
    const std::vector<int> path = shortestPath(fromNode, toNode);
    if (path.empty())
        return SearchErrorCode::ResultNotFound;

    const MapDataset::Graph &g = m_dataset.graph();
    const auto &nodes = m_dataset.nodes();
    const auto roadBetween = [&](int a, int b) {
        int best = -1;
        double bestMetres = std::numeric_limits<double>::infinity();
        for (int e = g.edgeOffsets[a]; e < g.edgeOffsets[a + 1]; ++e)
            if (g.edgeTargets[e] == b && g.edgeMetres[e] < bestMetres) {
                bestMetres = g.edgeMetres[e];
                best = g.edgeRoads[e];
            }
        return best;
    };

    // The route's corners: the start, the path's junctions, the end (ends that sit on their
    // junction add nothing). Each leg knows its road; the legs off the network take the road
    // they lead to.
    std::vector<QGeoCoordinate> corners;
    std::vector<int> legRoad;
    if (fromSnap > 1.0)
        corners.push_back(from);
    for (int n : path)
        corners.push_back(nodes[n]);
    if (toSnap > 1.0)
        corners.push_back(to);
    if (corners.size() < 2)
        corners = {from, to};
    const int pathStart = fromSnap > 1.0 ? 1 : 0;
    for (size_t i = 0; i + 1 < corners.size(); ++i) {
        const int p = int(i) - pathStart;
        const bool onPath = p >= 0 && p + 1 < int(path.size());
        legRoad.push_back(onPath ? roadBetween(path[p], path[p + 1]) : -1);
    }
    // Legs off the network borrow the road of their neighbour.
    for (size_t i = 0; i < legRoad.size(); ++i)
        if (legRoad[i] < 0) {
            if (i + 1 < legRoad.size() && legRoad[i + 1] >= 0)
                legRoad[i] = legRoad[i + 1];
            else if (i > 0)
                legRoad[i] = legRoad[i - 1];
            else if (g.edgeOffsets[fromNode] < g.edgeOffsets[fromNode + 1])
                legRoad[i] = g.edgeRoads[g.edgeOffsets[fromNode]];
        }

    const auto roadName = [&](int road) {
        return road >= 0 ? m_dataset.roads()[road].name : QStringLiteral("无名道路");
    };
    DrivingRouteLine out;
    out.starting = {QStringLiteral("起点"), from};
    out.terminal = {QStringLiteral("终点"), to};
    double total = 0;
    size_t i = 0;
    while (i < legRoad.size()) {
        size_t j = i;
        double metres = 0;
        RouteStep step;
        step.entrace = corners[i];
        step.points.push_back(MapGeometry::pointForCoordinate(corners[i]));
        while (j < legRoad.size() && legRoad[j] == legRoad[i]) {
            metres += MapGeometry::metresBetween(corners[j], corners[j + 1]);
            step.points.push_back(MapGeometry::pointForCoordinate(corners[j + 1]));
            ++j;
        }
        step.direction = directionUnits(MapGeometry::bearing(corners[i], corners[i + 1]));
        step.distance = int(std::lround(metres));
        QString text = QStringLiteral("沿%1行驶%2").arg(roadName(legRoad[i]), distanceText(metres));
        if (j < legRoad.size()) {
            const QString turn = turnText(MapGeometry::bearing(corners[j - 1], corners[j]),
                                          MapGeometry::bearing(corners[j], corners[j + 1]));
            text += QStringLiteral("，%1进入%2").arg(turn, roadName(legRoad[j]));
        } else {
            text += QStringLiteral("，到达终点");
        }
        step.instruction = text;
        step.entraceInstruction = text;
        total += metres;
        out.steps.append(step);
        i = j;
    }
    out.distance = int(std::lround(total));
    *line = out;
    return SearchErrorCode::NoError;
}
