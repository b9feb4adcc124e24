#include "RatioReporter.h"

#include "platform/map/DrivingRoutePlanner.h"
#include "platform/map/MapView.h"

#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QPainter>

#include <limits>
#include <queue>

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
    for (const auto &a : places)
        for (const auto &b : places)
            if (MapGeometry::metresBetween(a, b) > farthest) {
                farthest = MapGeometry::metresBetween(a, b);
                best = {a, b};
            }
    return best;
}

void BM_RouteSearch(benchmark::State &state)
{
    const auto [from, to] = farthestDemoPlaces();
    const DrivingRoutePlanner planner(map());
    for (auto _ : state) {
        DrivingRouteLine line;
        benchmark::DoNotOptimize(planner.plan(from, to, &line));
    }
}
BENCHMARK(BM_RouteSearch);

// Dijkstra alone over the dataset's own adjacency arrays, between the same two junctions.
void BM_BareDijkstra(benchmark::State &state)
{
    const auto [from, to] = farthestDemoPlaces();
    const int source = map().nearestNode(from);
    const int target = map().nearestNode(to);
    const MapDataset::Graph &g = map().graph();
    const int n = int(map().nodes().size());
    for (auto _ : state) {
        std::vector<double> dist(n, std::numeric_limits<double>::infinity());
        std::vector<int> prev(n, -1);
        using Item = std::pair<double, int>;
        std::priority_queue<Item, std::vector<Item>, std::greater<>> queue;
        dist[source] = 0;
        queue.push({0, source});
        while (!queue.empty()) {
            const auto [d, u] = queue.top();
            queue.pop();
            if (u == target)
                break;
            if (d > dist[u])
                continue;
            for (int e = g.edgeOffsets[u]; e < g.edgeOffsets[u + 1]; ++e) {
                const double nd = d + g.edgeMetres[e];
                if (nd < dist[g.edgeTargets[e]]) {
                    dist[g.edgeTargets[e]] = nd;
                    prev[g.edgeTargets[e]] = u;
                    queue.push({nd, g.edgeTargets[e]});
                }
            }
        }
        benchmark::DoNotOptimize(prev.data());
    }
}
BENCHMARK(BM_BareDijkstra);

// The map area of a 320x568 screen at city zoom over the city centre.
MapView &cityMap()
{
    // Made once and kept: a widget must not outlive the application object at exit.
    static MapView *view = [] {
        auto *v = new MapView;
        v->resize(320, 568);
        v->setZoomLevel(12);
        v->setCenterCoordinate(QGeoCoordinate(31.2304, 121.4737));
        return v;
    }();
    return *view;
}

void BM_MapRepaint(benchmark::State &state)
{
    MapView &view = cityMap();
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        view.renderMap(painter);
    }
}
BENCHMARK(BM_MapRepaint);

// The same visible lines (rivers, metro, roads), with the same pens, drawn by a bare QPainter.
void BM_BarePolylines(benchmark::State &state)
{
    MapView &view = cityMap();
    MapRenderer renderer(map());
    const auto strokes = renderer.visibleStrokes(view.viewport());
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.fillRect(image.rect(), Qt::white);
        painter.setRenderHint(QPainter::Antialiasing, true);
        for (const auto &stroke : strokes) {
            painter.setPen(stroke.pen);
            painter.drawPolyline(stroke.line);
        }
    }
}
BENCHMARK(BM_BarePolylines);

// A scripted pan: every frame moves the map by 4 pixels and repaints it whole.
void BM_PanFrame(benchmark::State &state)
{
    MapView view;
    view.resize(320, 568);
    view.setZoomLevel(14);
    view.setCenterCoordinate(QGeoCoordinate(31.2035, 121.5907));
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    int frame = 0;
    for (auto _ : state) {
        const MapPoint c = view.viewport().center;
        const double step = 4 * view.viewport().pointsPerPixel() * ((frame++ / 100) % 2 ? -1 : 1);
        view.setCenterCoordinate(MapGeometry::coordinateForPoint({c.x + step, c.y + step / 2}));
        QPainter painter(&image);
        view.renderMap(painter);
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PanFrame);

void BM_LoadDataset(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(MapDataset::load(QStringLiteral(":/map/shanghai.map.json")).isLoaded());
}
BENCHMARK(BM_LoadDataset)->Unit(benchmark::kMillisecond);

// Reading and parsing the same file, without building anything from it.
void BM_ParseDatasetJson(benchmark::State &state)
{
    for (auto _ : state) {
        QFile file(QStringLiteral(":/map/shanghai.map.json"));
        file.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(QJsonDocument::fromJson(file.readAll()).isObject());
    }
}
BENCHMARK(BM_ParseDatasetJson)->Unit(benchmark::kMillisecond);

const bool registered =
    RatioReporter::addPair({"route search between the two farthest demo places", "BM_RouteSearch", "BM_BareDijkstra",
                            "a bare Dijkstra over the same adjacency arrays", "<= 1.5x"})
    && RatioReporter::addPair({"full repaint of the 320x568 map at city zoom", "BM_MapRepaint", "BM_BarePolylines",
                               "the same visible polylines drawn with a bare QPainter", "<= 1.5x"})
    && RatioReporter::addFigure({"scripted map pan, 4 pixels a frame, whole repaint", "BM_PanFrame", "fps",
                                 "frames/s", 0, "smooth"})
    && RatioReporter::addFigure({"map dataset load, once, with the first map or place search", "BM_LoadDataset", "", "ms", 2,
                                 "-"})
    && RatioReporter::addPair({"dataset load / JSON parse alone", "BM_LoadDataset", "BM_ParseDatasetJson"});

} // namespace
