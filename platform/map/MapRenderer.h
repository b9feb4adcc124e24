#pragma once

#include "platform/map/MapDataset.h"
#include "platform/map/MapViewport.h"
#include "platform/ui/Color.h"
#include "platform/ui/PhoneLook.h"

#include <QColor>
#include <QList>
#include <QPen>
#include <QPolygonF>
#include <QRectF>
#include <QStaticText>

#include <functional>
#include <vector>

class QPainter;

// Draws the base map of a dataset: land, water, district names, metro lines, roads by class
// and place names in Chinese, with fewer details as the map zooms out. Remembers where it put
// each place name so taps can find them.
class MapRenderer
{
public:
    struct PlaceLabel
    {
        int place = -1;
        QRectF hitRect;
    };

    explicit MapRenderer(const MapDataset &dataset);

    void render(QPainter &painter, const MapViewport &viewport);
    // The place whose label or dot is under the pixel, or -1.
    int placeAt(const QPointF &pixel) const;

    static QColor landColor() { return Color::fromRGB(PhoneLook::kMapLand); }
    static QColor waterColor() { return Color::fromRGB(PhoneLook::kMapWater); }

    // Every line the map draws in the viewport (rivers, metro lines, roads), in pixels, with
    // its pen, in drawing order.
    struct Stroke
    {
        QPolygonF line;
        QPen pen;
    };
    std::vector<Stroke> visibleStrokes(const MapViewport &viewport);

private:
    struct RoadShape
    {
        std::vector<MapPoint> points;
        MapRect bounds;
        int roadClass;
        bool tunnel;
    };

    void drawAreas(QPainter &painter, const MapViewport &viewport);
    void forEachStroke(const MapViewport &viewport, const std::function<void(const QPolygonF &, const QPen &)> &stroke);
    // The names on the map, each kind in its turn, none over another.
    class LabelSpace;
    void drawLabels(QPainter &painter, const MapViewport &viewport);
    void drawDistrictNames(QPainter &painter, const MapViewport &viewport, LabelSpace &space);
    void drawRoadNames(QPainter &painter, const MapViewport &viewport, LabelSpace &space);
    void drawPlaceNames(QPainter &painter, const MapViewport &viewport, LabelSpace &space);
    bool roadVisible(int roadClass, double zoom) const;
    static double roadWidth(int roadClass, double zoom);
    static QColor roadColor(int roadClass);
    static int placeMinZoom(const QString &kind);
    QStaticText &staticText(std::vector<QStaticText> &cache, int index, const QString &text);

    const MapDataset &m_dataset;
    std::vector<RoadShape> m_roads;
    std::vector<MapRect> m_waterBounds;
    std::vector<MapRect> m_metroBounds;
    std::vector<int> m_placeOrder; // by importance
    std::vector<QStaticText> m_placeTexts;
    std::vector<QStaticText> m_roadTexts;
    std::vector<QStaticText> m_districtTexts;
    // The labels of the last render, topmost first.
    std::vector<PlaceLabel> m_placeLabels;
    QPolygonF m_buffer;
};
