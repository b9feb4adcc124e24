/*
 * Implements the Web Mercator conversions between coordinates and map points, the ground scale at
 * a latitude, great-circle distance between coordinates and bearing between map points. It also
 * normalizes MapRect.
 */
#include "platform/map/MapGeometry.h"

#include <algorithm>
#include <numbers>

MapRect MapRect::normalized() const
{
    MapRect r = *this;
    // For example, an x origin of 10 with width -4 becomes origin 6, width 4, covering the same
    // span.
    if (r.size.width < 0) {
        r.origin.x += r.size.width;
        r.size.width = -r.size.width;
    }
    if (r.size.height < 0) {
        r.origin.y += r.size.height;
        r.size.height = -r.size.height;
    }
    return r;
}

namespace MapGeometry {

namespace {
constexpr double kEarthRadius = 6378137.0;
constexpr double kMaxLatitude = 85.05112878;
double radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}
} // namespace

MapPoint pointForCoordinate(const QGeoCoordinate &coordinate)
{
    // The clamp keeps the logarithm finite: latitude 90 is treated as 85.05112878, the top edge of
    // the square world.
    const double lat = std::clamp(coordinate.latitude(), -kMaxLatitude, kMaxLatitude);
    // Longitude -180 maps to 0, 0 to the middle and 180 to kWorldSize.
    const double x = (coordinate.longitude() + 180.0) / 360.0;
    const double s = std::sin(radians(lat));
    const double y = 0.5 - std::log((1 + s) / (1 - s)) / (4 * std::numbers::pi);
    return {x * kWorldSize, y * kWorldSize};
}

QGeoCoordinate coordinateForPoint(const MapPoint &point)
{
    const double lng = point.x / kWorldSize * 360.0 - 180.0;
    const double n = std::numbers::pi * (1 - 2 * point.y / kWorldSize);
    const double lat = std::atan(std::sinh(n)) * 180.0 / std::numbers::pi;
    return QGeoCoordinate(lat, lng);
}

double metresPerMapPoint(double latitude)
{
    return 2 * std::numbers::pi * kEarthRadius * std::cos(radians(latitude)) / kWorldSize;
}

double metresBetween(const QGeoCoordinate &a, const QGeoCoordinate &b)
{
    const double dLat = radians(b.latitude() - a.latitude());
    const double dLng = radians(b.longitude() - a.longitude());
    const double h =
        std::sin(dLat / 2) * std::sin(dLat / 2)
        + std::cos(radians(a.latitude())) * std::cos(radians(b.latitude())) * std::sin(dLng / 2) * std::sin(dLng / 2);
    // The min keeps rounding from pushing the argument of asin past 1 for nearly opposite points.
    return 2 * kEarthRadius * std::asin(std::min(1.0, std::sqrt(h)));
}

double bearing(const MapPoint &a, const MapPoint &b)
{
    // y grows southwards, so a.y - b.y measures northward travel. A point due east gives
    // atan2(positive, 0), which is 90 degrees.
    const double deg = std::atan2(b.x - a.x, a.y - b.y) * 180.0 / std::numbers::pi;
    return deg < 0 ? deg + 360.0 : deg;
}

} // namespace MapGeometry
