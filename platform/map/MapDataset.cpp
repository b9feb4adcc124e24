/*
 * Loads the offline map from a JSON file into a MapDataset and derives what routing and lookups
 * need. load() checks the header, then reads the sections nodes, roads, water, districts, places
 * and metro in that order. Its row helpers throw on any missing or mistyped field, and one catch
 * turns any throw into an empty dataset with an error text. After a full read, or after fromParts,
 * buildDerived projects the nodes to map points, builds the two-way road graph in compressed
 * arrays and lists the nodes where trips may join. nearestNode and districtAt answer lookups by
 * linear scans over those results.
 */
#include "platform/map/MapDataset.h"

#include "platform/cpu/SimdState.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtDebug>

#include <limits>
#include <stdexcept>

namespace {

// The resource read by shared().
const QString kSharedPath = QStringLiteral(":/map/shanghai.map.json");

// A broken file is reported through this, caught once in load().
struct FormatError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// Rows are positional JSON arrays. Each helper throws when the index is past the row's end or the
// value has the wrong type.
QJsonArray arrayAt(const QJsonArray &row, int index)
{
    if (index >= row.size() || !row.at(index).isArray())
        throw FormatError("a row lacks an array");
    return row.at(index).toArray();
}

QString textAt(const QJsonArray &row, int index)
{
    if (index >= row.size() || !row.at(index).isString())
        throw FormatError("a row lacks a text");
    return row.at(index).toString();
}

// JSON numbers are doubles, so integer fields pass this check too.
double numberAt(const QJsonArray &row, int index)
{
    if (index >= row.size() || !row.at(index).isDouble())
        throw FormatError("a row lacks a number");
    return row.at(index).toDouble();
}

// Coordinates travel as pairs of integers in millionths of a degree.
std::vector<QGeoCoordinate> coordinates(const QJsonArray &flat)
{
    // A flat list of latitude, longitude pairs. Five values, for example, cannot be split into
    // pairs and throw.
    if (flat.size() % 2 != 0)
        throw FormatError("a coordinate list has an odd length");
    std::vector<QGeoCoordinate> out;
    out.reserve(flat.size() / 2);
    for (int i = 0; i < flat.size(); i += 2) {
        // For example, 31203500 becomes 31.2035 degrees. An invalid result, such as a latitude
        // past 90, throws.
        const QGeoCoordinate c(flat.at(i).toDouble() / 1e6, flat.at(i + 1).toDouble() / 1e6);
        if (!c.isValid())
            throw FormatError("a coordinate is out of range");
        out.push_back(c);
    }
    return out;
}

// Goes through coordinates(), so it keeps the same length and range checks, then projects each
// pair.
std::vector<MapPoint> points(const QJsonArray &flat)
{
    std::vector<MapPoint> out;
    for (const QGeoCoordinate &c : coordinates(flat))
        out.push_back(MapGeometry::pointForCoordinate(c));
    return out;
}

// A missing section, or one that is not an array, throws with the section's name.
QJsonArray section(const QJsonObject &root, const char *name)
{
    const QJsonValue value = root.value(QLatin1String(name));
    if (!value.isArray())
        throw FormatError(std::string("the section \"") + name + "\" is missing");
    return value.toArray();
}

} // namespace

const MapDataset &MapDataset::shared()
{
    // A function-local static, initialized once on first call. A failure is warned about once and
    // the empty dataset is kept; the load is not retried.
    static const MapDataset dataset = [] {
        MapDataset loaded = load(kSharedPath);
        if (!loaded.isLoaded())
            qWarning().noquote() << "map data:" << loaded.errorString();
        return loaded;
    }();
    return dataset;
}

MapDataset MapDataset::load(const QString &path)
{
    SimdState::clearUpperHalves();
    MapDataset dataset;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        dataset.m_errorString = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return dataset;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    // Covers both unparsable text and valid JSON whose top level is not an object.
    if (!document.isObject()) {
        dataset.m_errorString = QStringLiteral("%1 is not a map file: %2").arg(path, parseError.errorString());
        return dataset;
    }
    const QJsonObject root = document.object();
    try {
        if (root.value(QLatin1String("format")).toString() != QLatin1String("staffride-map")
            || root.value(QLatin1String("version")).toInt() != 1)
            throw FormatError("unknown format or version");
        dataset.m_city = root.value(QLatin1String("city")).toString();
        dataset.m_province = root.value(QLatin1String("province")).toString();
        // Nodes are read first because road rows refer to them by index, bounded by nodeCount.
        dataset.m_nodes = coordinates(section(root, "nodes"));
        const int nodeCount = int(dataset.m_nodes.size());
        for (const QJsonValue &value : section(root, "roads")) {
            const QJsonArray row = value.toArray();
            Road road;
            // The class number is cast to int and clamped. 7 becomes Street, -1 becomes Expressway
            // and 1.9 becomes Arterial.
            road.roadClass = RoadClass(std::clamp(int(numberAt(row, 0)), 0, 2));
            road.name = textAt(row, 1);
            for (const QJsonValue &n : arrayAt(row, 2)) {
                // A value that is not a number yields -1, which fails the range check and throws.
                const int node = n.toInt(-1);
                if (node < 0 || node >= nodeCount)
                    throw FormatError("a road names a node that does not exist");
                road.nodes.push_back(node);
            }
            // The optional fourth field must be exactly "tunnel" or "bridge"; a road without it
            // stays Surface.
            if (row.size() > 3) {
                const QString structure = textAt(row, 3);
                if (structure == QLatin1String("tunnel"))
                    road.structure = Structure::Tunnel;
                else if (structure == QLatin1String("bridge"))
                    road.structure = Structure::Bridge;
                else
                    throw FormatError("a road is marked neither tunnel nor bridge");
            }
            dataset.m_roads.push_back(std::move(road));
        }
        for (const QJsonValue &value : section(root, "water")) {
            const QJsonArray row = value.toArray();
            // Fields are name, kind, width and points. Any kind other than "area" or "land" is
            // read as River.
            const QString kind = textAt(row, 1);
            dataset.m_water.push_back({textAt(row, 0),
                                       kind == QLatin1String("area")   ? Water::Kind::Area
                                       : kind == QLatin1String("land") ? Water::Kind::Land
                                                                       : Water::Kind::River,
                                       numberAt(row, 2), points(arrayAt(row, 3))});
        }
        for (const QJsonValue &value : section(root, "districts")) {
            const QJsonArray row = value.toArray();
            // Only the first pair of the label list is used; an empty list throws.
            const std::vector<QGeoCoordinate> label = coordinates(arrayAt(row, 1));
            if (label.empty())
                throw FormatError("a district has no label point");
            dataset.m_districts.push_back({textAt(row, 0), label.front(), coordinates(arrayAt(row, 2))});
        }
        for (const QJsonValue &value : section(root, "places")) {
            const QJsonArray row = value.toArray();
            // Fields 3 and 4 carry the place's position in millionths of a degree; it is projected
            // once here.
            const QGeoCoordinate c(numberAt(row, 3) / 1e6, numberAt(row, 4) / 1e6);
            dataset.m_places.push_back(
                {textAt(row, 0), textAt(row, 1), textAt(row, 2), c, MapGeometry::pointForCoordinate(c)});
        }
        for (const QJsonValue &value : section(root, "metro")) {
            const QJsonArray row = value.toArray();
            // The colour is parsed from text by QColor.
            dataset.m_metroLines.push_back({textAt(row, 0), QColor(textAt(row, 1)), points(arrayAt(row, 2))});
        }
    } catch (const FormatError &error) {
        // A throw can leave sections half-filled, so a fresh empty dataset is returned instead of
        // the partly read one.
        MapDataset empty;
        empty.m_errorString = QStringLiteral("%1 is damaged: %2").arg(path, QString::fromUtf8(error.what()));
        return empty;
    }
    // Clearing the default "no data" text is what makes isLoaded() true.
    dataset.m_errorString.clear();
    dataset.buildDerived();
    return dataset;
}

// Typical speeds in km/h divided by 3.6: an expressway at 60 km/h is about 16.7 m/s. A street, or
// any other value, gets 25 km/h, about 6.9 m/s.
double MapDataset::metresPerSecond(RoadClass roadClass)
{
    switch (roadClass) {
    case RoadClass::Expressway:
        return 60 / 3.6;
    case RoadClass::Arterial:
        return 35 / 3.6;
    case RoadClass::Street:
        break;
    }
    return 25 / 3.6;
}

MapDataset MapDataset::fromParts(std::vector<QGeoCoordinate> nodes, std::vector<Road> roads, std::vector<Place> places,
                                 std::vector<District> districts)
{
    MapDataset dataset;
    dataset.m_errorString.clear();
    // Fixtures always get this city and province name.
    dataset.m_city = dataset.m_province = QStringLiteral("上海市");
    dataset.m_nodes = std::move(nodes);
    dataset.m_roads = std::move(roads);
    dataset.m_places = std::move(places);
    // Map points are recomputed from the coordinates, so callers only fill coordinates.
    for (Place &place : dataset.m_places)
        place.point = MapGeometry::pointForCoordinate(place.coordinate);
    dataset.m_districts = std::move(districts);
    dataset.buildDerived();
    return dataset;
}

// Every road node index must lie within m_nodes: load() checks this, fromParts does not.
// Re-running this rebuilds all derived data from scratch.
void MapDataset::buildDerived()
{
    const int nodeCount = int(m_nodes.size());
    m_nodePoints.clear();
    m_nodePoints.reserve(nodeCount);
    for (const QGeoCoordinate &c : m_nodes)
        m_nodePoints.push_back(MapGeometry::pointForCoordinate(c));

    // Count first, then fill: every road segment is an edge both ways.
    Graph &g = m_graph;
    // Degrees are counted into edgeOffsets[n + 1], then prefix-summed. With three nodes and one
    // road [0, 1, 2], the counts [0, 1, 2, 1] become [0, 1, 3, 4]. That gives four edges, and node
    // 1 owns edges 1 and 2.
    g.edgeOffsets.assign(nodeCount + 1, 0);
    for (const Road &road : m_roads)
        for (size_t i = 1; i < road.nodes.size(); ++i) {
            ++g.edgeOffsets[road.nodes[i - 1] + 1];
            ++g.edgeOffsets[road.nodes[i] + 1];
        }
    for (int n = 0; n < nodeCount; ++n)
        g.edgeOffsets[n + 1] += g.edgeOffsets[n];
    const int edgeCount = g.edgeOffsets[nodeCount];
    g.edgeTargets.assign(edgeCount, 0);
    g.edgeMetres.assign(edgeCount, 0.0);
    g.edgeSeconds.assign(edgeCount, 0.0);
    g.edgeRoads.assign(edgeCount, 0);
    // One write cursor per node, starting at its offset. After filling, each cursor has reached
    // the next node's offset.
    std::vector<int> fill(g.edgeOffsets.begin(), g.edgeOffsets.end() - 1);
    for (int r = 0; r < int(m_roads.size()); ++r) {
        const Road &road = m_roads[r];
        const double speed = metresPerSecond(road.roadClass);
        for (size_t i = 1; i < road.nodes.size(); ++i) {
            const int a = road.nodes[i - 1];
            const int b = road.nodes[i];
            // Measured once per segment and shared by both directions. The time is length over the
            // road's speed, so 100 m of street takes 14.4 s.
            const double metres = MapGeometry::metresBetween(m_nodes[a], m_nodes[b]);
            for (auto [from, to] : {std::pair{a, b}, std::pair{b, a}}) {
                const int e = fill[from]++;
                g.edgeTargets[e] = to;
                g.edgeMetres[e] = metres;
                g.edgeSeconds[e] = metres / speed;
                g.edgeRoads[e] = r;
            }
        }
    }

    // Every node of a road on the ground, and the ends of tunnels and bridges.
    std::vector<bool> entry(nodeCount, false);
    // Tunnels and bridges contribute only their ends. A node that is also on a surface road is
    // still an entry through that road.
    for (const Road &road : m_roads) {
        if (road.nodes.empty())
            continue;
        if (road.isCrossing())
            entry[road.nodes.front()] = entry[road.nodes.back()] = true;
        else
            for (int n : road.nodes)
                entry[n] = true;
    }
    m_entryNodes.clear();
    for (int n = 0; n < nodeCount; ++n)
        if (entry[n])
            m_entryNodes.push_back(n);
}

int MapDataset::nearestNode(const QGeoCoordinate &coordinate, double *metres) const
{
    // Nearest in map points (true to shape over a city), measured in metres only once.
    const MapPoint p = MapGeometry::pointForCoordinate(coordinate);
    int best = -1;
    double bestSquare = std::numeric_limits<double>::max();
    for (int n : m_entryNodes) {
        const double dx = m_nodePoints[n].x - p.x, dy = m_nodePoints[n].y - p.y;
        const double square = dx * dx + dy * dy;
        // Strict comparison keeps the first of equally near nodes, in ascending node order.
        if (square < bestSquare) {
            bestSquare = square;
            best = n;
        }
    }
    // Without entry nodes, the result is -1 and the distance is the largest double.
    if (metres)
        *metres = best < 0 ? std::numeric_limits<double>::max() : MapGeometry::metresBetween(coordinate, m_nodes[best]);
    return best;
}

QString MapDataset::districtAt(const QGeoCoordinate &coordinate) const
{
    // With no districts or no anchors the result is empty. Ties keep the district met first.
    QString best;
    double bestMetres = std::numeric_limits<double>::max();
    for (const District &district : m_districts)
        for (const QGeoCoordinate &anchor : district.anchors) {
            const double d = MapGeometry::metresBetween(coordinate, anchor);
            if (d < bestMetres) {
                bestMetres = d;
                best = district.name;
            }
        }
    return best;
}
