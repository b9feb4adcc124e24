#pragma once

#include "platform/map/MapGeometry.h"
#include "platform/ui/Color.h"
#include "platform/ui/PhoneLook.h"

#include <QColor>
#include <QGeoCoordinate>
#include <QString>

#include <memory>
#include <vector>

// A marker on the map: a coordinate and a title. Subclasses add what their views need.
class PointAnnotation
{
public:
    virtual ~PointAnnotation() = default;
    QGeoCoordinate coordinate;
    QString title;
};

// Something drawn over the map in map points.
class Overlay
{
public:
    virtual ~Overlay() = default;
};

// A line through planar map points.
class Polyline : public Overlay
{
public:
    Polyline(const MapPoint *points, int count) : m_points(points, points + std::max(0, count)) {}
    static std::shared_ptr<Polyline> polylineWithPoints(const MapPoint *points, int count)
    {
        return std::make_shared<Polyline>(points, count);
    }
    int pointCount() const { return int(m_points.size()); }
    const MapPoint *points() const { return m_points.data(); }

private:
    std::vector<MapPoint> m_points;
};

// How an overlay looks; the map asks its delegate for one per overlay.
class OverlayView
{
public:
    virtual ~OverlayView() = default;
};

class PolylineView : public OverlayView
{
public:
    explicit PolylineView(std::shared_ptr<Polyline> polyline) : m_polyline(std::move(polyline)) {}
    std::shared_ptr<Polyline> polyline() const { return m_polyline; }
    QColor fillColor;
    QColor strokeColor = Color::fromRGB(PhoneLook::kMapRoute);
    double lineWidth = 1.0;

private:
    std::shared_ptr<Polyline> m_polyline;
};

// A named place the user tapped on the map.
struct MapPoi
{
    QString text;
    QGeoCoordinate pt;
};
