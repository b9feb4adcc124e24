#pragma once

#include "platform/map/MapGeometry.h"

#include <QColor>
#include <QGeoCoordinate>
#include <QString>

#include <vector>

// The offline map: roads with their junctions, water, districts, named places and metro
// lines of one city, read from one JSON file ("staffride-map" format, made by
// resources/map/tools/make_dataset.py). Loaded once; a damaged or missing file leaves an
// empty dataset and an error text, never a half-filled one.
class MapDataset
{
public:
    enum class RoadClass { Expressway = 0, Arterial = 1, Street = 2 };
    // A tunnel or a bridge crosses a river: it meets other roads at its two ends only, and no trip
    // starts, ends or is addressed on it.
    enum class Structure { Surface, Tunnel, Bridge };

    struct Road
    {
        RoadClass roadClass = RoadClass::Street;
        QString name;
        std::vector<int> nodes;
        Structure structure = Structure::Surface;
        bool isCrossing() const { return structure != Structure::Surface; }
    };
    struct Place
    {
        QString name;
        QString address;
        QString kind; // "metro", "landmark", "transport", "hospital", "park", "business", ...
        QGeoCoordinate coordinate;
        MapPoint point;
    };
    struct Water
    {
        enum class Kind { River, Area, Land }; // a line of widthMetres, a lake or sea, an island in it
        QString name;
        Kind kind = Kind::River;
        double widthMetres = 0.0;
        std::vector<MapPoint> points;
    };
    struct District
    {
        QString name;
        QGeoCoordinate label;
        std::vector<QGeoCoordinate> anchors; // a point belongs to the district of its nearest anchor
    };
    struct MetroLine
    {
        QString name;
        QColor color;
        std::vector<MapPoint> points;
    };

    // The road graph in compressed adjacency arrays: the edges of node n are
    // edgeTargets[edgeOffsets[n] .. edgeOffsets[n + 1]), each with its length, the time it takes
    // at its road's typical speed, and its road.
    struct Graph
    {
        std::vector<int> edgeOffsets;
        std::vector<int> edgeTargets;
        std::vector<double> edgeMetres;
        std::vector<double> edgeSeconds;
        std::vector<int> edgeRoads;
    };

    // How fast traffic typically moves on a road of the class in the city.
    static double metresPerSecond(RoadClass roadClass);
    static double fastestMetresPerSecond() { return metresPerSecond(RoadClass::Expressway); }

    // The dataset compiled into the application (":/map/shanghai.map.json"), loaded on first use.
    static const MapDataset &shared();
    // Reads a file; on failure the result is empty and errorString() says why.
    static MapDataset load(const QString &path);

    bool isLoaded() const { return m_errorString.isEmpty(); }
    QString errorString() const { return m_errorString; }

    QString city() const { return m_city; }
    QString province() const { return m_province; }
    const std::vector<QGeoCoordinate> &nodes() const { return m_nodes; }
    const std::vector<MapPoint> &nodePoints() const { return m_nodePoints; }
    const std::vector<Road> &roads() const { return m_roads; }
    const std::vector<Water> &water() const { return m_water; }
    const std::vector<District> &districts() const { return m_districts; }
    const std::vector<Place> &places() const { return m_places; }
    const std::vector<MetroLine> &metroLines() const { return m_metroLines; }
    const Graph &graph() const { return m_graph; }

    // The node nearest to the coordinate where a trip may join the network (any node but the inner
    // ones of a tunnel or bridge), or -1 without nodes.
    int nearestNode(const QGeoCoordinate &coordinate, double *metres = nullptr) const;
    // The district whose nearest anchor is closest.
    QString districtAt(const QGeoCoordinate &coordinate) const;

    // Assembles a dataset from parts (tests build small fixtures this way).
    static MapDataset fromParts(std::vector<QGeoCoordinate> nodes, std::vector<Road> roads,
                                std::vector<Place> places = {}, std::vector<District> districts = {});

private:
    void buildDerived();

    QString m_errorString = QStringLiteral("no data");
    QString m_city;
    QString m_province;
    std::vector<QGeoCoordinate> m_nodes;
    std::vector<MapPoint> m_nodePoints;
    std::vector<Road> m_roads;
    std::vector<Water> m_water;
    std::vector<District> m_districts;
    std::vector<Place> m_places;
    std::vector<MetroLine> m_metroLines;
    Graph m_graph;
    std::vector<int> m_entryNodes; // where a trip may join the network
};
