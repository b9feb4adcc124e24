#pragma once

#include <QGeoCoordinate>
#include <QPointF>
#include <QRectF>

#include <cmath>

// Planar map points: Web Mercator, the whole world 2^28 points wide with y growing southwards.
// At zoom level z one screen pixel covers 2^(20 - z) map points.
struct MapPoint
{
    double x = 0.0;
    double y = 0.0;
    friend bool operator==(const MapPoint &, const MapPoint &) = default;
};

struct MapSize
{
    double width = 0.0;
    double height = 0.0;
    friend bool operator==(const MapSize &, const MapSize &) = default;
};

struct MapRect
{
    MapPoint origin;
    MapSize size;
    friend bool operator==(const MapRect &, const MapRect &) = default;

    // The same area with a non-negative width and height.
    MapRect normalized() const;
    MapPoint center() const { return {origin.x + size.width / 2, origin.y + size.height / 2}; }
    bool isEmpty() const { return size.width <= 0 || size.height <= 0; }
};

namespace MapGeometry {

inline constexpr double kWorldSize = 268435456.0; // 2^28
inline constexpr double kMinZoom = 3.0;
inline constexpr double kMaxZoom = 19.0;

MapPoint pointForCoordinate(const QGeoCoordinate &coordinate);
QGeoCoordinate coordinateForPoint(const MapPoint &point);
// Map points covered by one pixel at the zoom level.
inline double pointsPerPixel(double zoomLevel)
{
    return std::exp2(20.0 - zoomLevel);
}
// Metres on the ground covered by one map point at the latitude.
double metresPerMapPoint(double latitude);
// Great-circle distance in metres.
double metresBetween(const QGeoCoordinate &a, const QGeoCoordinate &b);
// Compass bearing from a to b in degrees, 0 north, clockwise, in [0, 360). The projection keeps
// angles, so this is the bearing on the ground.
double bearing(const MapPoint &a, const MapPoint &b);

} // namespace MapGeometry
