/*
 * Registers four paired benches with PairedRun, each timing the map's own code against a plain
 * rendition of the same work. Route planning runs against a hand-written A*, a whole repaint and a
 * scripted pan run against bare polylines, and the dataset load runs against parsing its JSON
 * alone. Inputs such as the route's ends, the visible strokes and the pan's centres are prepared
 * before timing. Each bench prints a line and adds a row to BenchReport.
 */
#include "BenchReport.h"
#include "PairedRun.h"

#include "platform/cpu/SimdState.h"
#include "platform/map/DrivingRoutePlanner.h"
#include "platform/map/MapView.h"

#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QPainter>

#include <iostream>
#include <limits>
#include <queue>

// The map's rows: each measures the map's own path against the same work done plainly, the two
// sides alternating in one run, and reports the median of the alternations' ratios with their
// range.
namespace {

const MapDataset &map()
{
    return MapDataset::shared();
}

// The stand-in back-end's demo places; the route runs between the two farthest apart.
std::pair<QGeoCoordinate, QGeoCoordinate> farthestDemoPlaces()
{
    const QList<QGeoCoordinate> places = {{31.232254, 121.475164}, {31.143378, 121.805214}, {31.195166, 121.437428},
                                          {31.194197, 121.320217}, {31.240451, 121.502427}, {31.223814, 121.445978},
                                          {31.203009, 121.590171}, {31.299906, 121.514374}};
    std::pair<QGeoCoordinate, QGeoCoordinate> best;
    double farthest = 0;
    // Every ordered pair is tried, and the strict comparison keeps the first pair found at the
    // greatest distance.
    for (const auto &a : places)
        for (const auto &b : places)
            if (MapGeometry::metresBetween(a, b) > farthest) {
                farthest = MapGeometry::metresBetween(a, b);
                best = {a, b};
            }
    return best;
}

// The same trip planned plainly: the dataset's nearest-node lookup, an A* over the same edge
// times with the same estimate, and a step with its text for each run of edges of one road.
DrivingRouteLine plainRoute(const QGeoCoordinate &from, const QGeoCoordinate &to)
{
    // As the planner does, so that both sides run with the vector registers clear.
    SimdState::clearUpperHalves();
    double fromSnap = 0, toSnap = 0;
    const int source = map().nearestNode(from, &fromSnap);
    const int target = map().nearestNode(to, &toSnap);
    const MapDataset::Graph &g = map().graph();
    const auto &points = map().nodePoints();
    const int n = int(points.size());
    // The estimate is the straight-line time at the fastest speed, scaled by 0.999 to stay a
    // little under it; while the estimate is never above the true remaining time, A* still returns
    // a fastest route.
    const double secondsPerPoint = 0.999 * MapGeometry::metresPerMapPoint(32.0) / MapDataset::fastestMetresPerSecond();
    const auto estimate = [&](int v) {
        const double dx = points[v].x - points[target].x, dy = points[v].y - points[target].y;
        return std::sqrt(dx * dx + dy * dy) * secondsPerPoint;
    };
    std::vector<double> seconds(n, std::numeric_limits<double>::infinity());
    std::vector<int> viaNode(n, -1), viaEdge(n, -1);
    std::vector<bool> settled(n, false);
    using Item = std::pair<double, int>;
    // A min-heap on elapsed plus estimated seconds; a node may be queued several times, and its
    // stale entries are skipped once it is settled.
    std::priority_queue<Item, std::vector<Item>, std::greater<>> queue;
    seconds[source] = 0;
    queue.push({estimate(source), source});
    while (!queue.empty()) {
        const int u = queue.top().second;
        queue.pop();
        // Stops when the target leaves the queue; if the target is never reached, the queue
        // empties and viaNode[target] stays -1, so the walk back yields the target alone and no
        // steps.
        if (u == target)
            break;
        if (settled[u])
            continue;
        settled[u] = true;
        for (int e = g.edgeOffsets[u]; e < g.edgeOffsets[u + 1]; ++e) {
            const int v = g.edgeTargets[e];
            if (seconds[u] + g.edgeSeconds[e] < seconds[v]) {
                seconds[v] = seconds[u] + g.edgeSeconds[e];
                viaNode[v] = u;
                viaEdge[v] = e;
                queue.push({seconds[v] + estimate(v), v});
            }
        }
    }
    std::vector<int> nodes, edges;
    // Walks back from the target to the source, whose viaNode is -1; after the reversals, edges[i]
    // runs from nodes[i] to nodes[i + 1].
    for (int v = target; v >= 0; v = viaNode[v]) {
        nodes.push_back(v);
        if (viaEdge[v] >= 0)
            edges.push_back(viaEdge[v]);
    }
    std::reverse(edges.begin(), edges.end());
    std::reverse(nodes.begin(), nodes.end());

    DrivingRouteLine line;
    line.starting = {QStringLiteral("起点"), from};
    line.terminal = {QStringLiteral("终点"), to};
    double total = fromSnap + toSnap;
    // Consecutive edges on one road form one step: roads A, A, B give a step over edges 0 and 1
    // (nodes 0 to 2) and a step over edge 2, with i jumping to j.
    for (size_t i = 0; i < edges.size();) {
        const int road = g.edgeRoads[edges[i]];
        RouteStep step;
        step.entrace = map().nodes()[nodes[i]];
        step.points.push_back(points[nodes[i]]);
        double metres = 0;
        size_t j = i;
        for (; j < edges.size() && g.edgeRoads[edges[j]] == road; ++j) {
            metres += g.edgeMetres[edges[j]];
            step.points.push_back(points[nodes[j + 1]]);
        }
        // The first edge's bearing is taken in twelfths of 30 and rounded: 350 gives 11.67, which
        // rounds to 12, and % 12 folds that back to 0.
        step.direction = int(std::lround(MapGeometry::bearing(points[nodes[i]], points[nodes[i + 1]]) / 30.0)) % 12;
        step.distance = int(std::lround(metres));
        step.instruction =
            QStringLiteral("沿%1行驶%2").arg(map().roads()[road].name, DrivingRoutePlanner::distanceText(metres));
        // Between roads, the turn is judged from the last edge into the junction nodes[j] to the
        // first edge out of it; the last step says the destination is reached instead.
        step.instruction +=
            j < edges.size()
                ? QStringLiteral("，%1进入%2")
                      .arg(DrivingRoutePlanner::turnText(MapGeometry::bearing(points[nodes[j - 1]], points[nodes[j]]),
                                                         MapGeometry::bearing(points[nodes[j]], points[nodes[j + 1]])),
                           map().roads()[g.edgeRoads[edges[j]]].name)
                : QStringLiteral("，到达终点");
        step.entraceInstruction = step.instruction;
        total += metres;
        line.steps.append(std::move(step));
        i = j;
    }
    // The total adds the distances from both places to their nearest nodes to the road metres.
    line.distance = int(std::lround(total));
    return line;
}

void runRoutePair()
{
    // Each timed run plans 200 times; the medians are multiplied by 1000 and divided by 200 to
    // print one plan's time.
    constexpr int plansPerRun = 200;
    const auto [from, to] = farthestDemoPlaces();
    const DrivingRoutePlanner planner(map());
    DrivingRouteLine planned, plain;
    const PairedRun::Times times = PairedRun::alternate(
        31,
        [&] {
            for (int i = 0; i < plansPerRun; ++i) {
                // Cleared before each plan, so every plan fills an empty line.
                planned = {};
                planner.plan(from, to, &planned);
            }
        },
        [&] {
            for (int i = 0; i < plansPerRun; ++i)
                plain = plainRoute(from, to);
        });
    // Both routes' metres and step counts are printed, so a reader can see that the two sides
    // found comparable routes.
    std::cout << "\nroute search between the two farthest demo places (31 alternate runs): planner "
              << PairedRun::median(times.measured) * 1000 / plansPerRun << " us, plain A* "
              << PairedRun::median(times.baseline) * 1000 / plansPerRun << " us a plan, ratio "
              << BenchReport::spread(times.ratios(), 2, "x") << "; " << planned.distance << " m in "
              << planned.steps.size() << " steps against " << plain.distance << " m in " << plain.steps.size() << "\n";
    BenchReport::addRatios("route search between the two farthest demo places", times.ratios(),
                           "a plain A* with the same nearest-node lookup and step texts", "<= 1.3x");
}

// The map area of a 320x568 screen at a zoom level over a place.
MapView &mapAt(double zoom, const QGeoCoordinate &center)
{
    // Made once and kept: a widget must not outlive the application object at exit.
    static std::map<double, MapView *> views;
    // A reference into the map, so the new view is stored under its zoom; zoom 12 and zoom 14 get
    // separate views, and later calls only move the centre.
    MapView *&view = views[zoom];
    if (!view) {
        view = new MapView;
        view->resize(320, 568);
        view->setZoomLevel(zoom);
    }
    view->setCenterCoordinate(center);
    return *view;
}

void drawBare(QPainter &painter, const std::vector<MapRenderer::Stroke> &strokes, const QRect &rect)
{
    // The baseline's whole drawing is a white fill, then every stroke as an antialiased polyline
    // with its own pen.
    painter.fillRect(rect, Qt::white);
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const auto &stroke : strokes) {
        painter.setPen(stroke.pen);
        painter.drawPolyline(stroke.line);
    }
}

void runRepaintPair()
{
    constexpr int repaintsPerRun = 10;
    MapView &view = mapAt(12, QGeoCoordinate(31.2304, 121.4737));
    MapRenderer renderer(map());
    // The visible strokes are found once, before timing, so the baseline times drawing alone.
    const auto strokes = renderer.visibleStrokes(view.viewport());
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    const PairedRun::Times times = PairedRun::alternate(
        21,
        [&] {
            for (int i = 0; i < repaintsPerRun; ++i) {
                // Both sides open a new QPainter for each repaint, so painter set-up weighs on
                // each side equally.
                QPainter painter(&image);
                view.renderMap(painter);
            }
        },
        [&] {
            for (int i = 0; i < repaintsPerRun; ++i) {
                QPainter painter(&image);
                drawBare(painter, strokes, image.rect());
            }
        });
    std::cout << "\nfull repaint of the map at city zoom (21 alternate runs): " << PairedRun::median(times.measured)
              << " ms vs bare polylines " << PairedRun::median(times.baseline) << " ms for " << repaintsPerRun
              << ", ratio " << BenchReport::spread(times.ratios(), 2, "x") << "\n";
    BenchReport::addRatios("full repaint of the 320x568 map at city zoom", times.ratios(),
                           "the same visible polylines drawn with a bare QPainter", "<= 1.5x");
}

// A scripted pan: every frame moves the map by 4 pixels and repaints it whole; the baseline draws
// the same frames' visible polylines, taken beforehand.
void runPanPair()
{
    constexpr int framesPerRun = 50;
    const QGeoCoordinate start(31.2035, 121.5907);
    MapView &view = mapAt(14, start);
    MapRenderer renderer(map());
    std::vector<QGeoCoordinate> centers;
    std::vector<std::vector<MapRenderer::Stroke>> frames;
    MapViewport viewport = view.viewport();
    for (int frame = 0; frame < framesPerRun; ++frame) {
        // Each frame moves the centre by 4 pixels' worth of map points in x and 2 in y, at the
        // viewport's scale.
        const double step = 4 * viewport.pointsPerPixel();
        viewport.center = {viewport.center.x + step, viewport.center.y + step / 2};
        centers.push_back(MapGeometry::coordinateForPoint(viewport.center));
        frames.push_back(renderer.visibleStrokes(viewport));
    }
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    const PairedRun::Times times = PairedRun::alternate(
        21,
        [&] {
            for (const QGeoCoordinate &center : centers) {
                view.setCenterCoordinate(center);
                QPainter painter(&image);
                view.renderMap(painter);
            }
            // Back to the start, so the next measured run pans over the same frames.
            view.setCenterCoordinate(start);
        },
        [&] {
            for (const auto &strokes : frames) {
                QPainter painter(&image);
                drawBare(painter, strokes, image.rect());
            }
        });
    std::vector<double> fps;
    for (double ms : times.measured)
        fps.push_back(framesPerRun * 1000 / ms);
    const std::string ratio = BenchReport::spread(times.ratios(), 2, "x");
    std::cout << "\nscripted map pan, 4 pixels a frame (21 alternate runs of " << framesPerRun
              << " frames): " << BenchReport::spread(fps, 0, " frames/s")
              << ", against the bare polylines of the same frames " << ratio << "\n";
    // The goal "smooth" has no bound, so the row shows the figures with no verdict, and the ratio
    // goes in the baseline column.
    BenchReport::addFigures("scripted map pan, 4 pixels a frame, whole repaint", fps, "frames/s", 0, "smooth",
                            "the same frames' polylines drawn bare: " + ratio);
}

void runLoadPair()
{
    const QString path = QStringLiteral(":/map/shanghai.map.json");
    const PairedRun::Times times = PairedRun::alternate(
        41, [&] { MapDataset::load(path); },
        [&] {
            // The baseline reads the same resource afresh on each run and parses it, keeping
            // nothing.
            QFile file(path);
            file.open(QIODevice::ReadOnly);
            QJsonDocument::fromJson(file.readAll());
        });
    const std::string parseAlone = BenchReport::spread(times.baseline, 2, " ms");
    std::cout << "\nmap dataset load (41 alternate runs): " << BenchReport::spread(times.measured, 2, " ms")
              << ", JSON parse alone " << parseAlone << ", ratio " << BenchReport::spread(times.ratios(), 2, "x")
              << "\n";
    // Judged against the strict bound of 5: every run must stay below it for a met verdict.
    BenchReport::addFigures("map dataset load, once, with the first map or place search", times.measured, "ms", 2,
                            "< 5 ms", "reading and parsing the JSON alone: " + parseAlone);
}

// Registration runs at static initialisation; the && chain stops at the first add() that returns
// false, which leaves the later pairs unregistered.
const bool registered =
    PairedRun::add("Map_RouteSearchPaired", runRoutePair) && PairedRun::add("Map_RepaintPaired", runRepaintPair)
    && PairedRun::add("Map_PanPaired", runPanPair) && PairedRun::add("Map_DatasetLoadPaired", runLoadPair);

} // namespace
