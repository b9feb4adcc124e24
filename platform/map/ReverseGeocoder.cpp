/*
 * Projects the coordinate onto every non-crossing road segment, keeps the nearest foot point, and
 * derives a house number from how far along that road the foot lies and which side of the road the
 * coordinate is on.
 */
#include "platform/map/ReverseGeocoder.h"

#include <cmath>
#include <limits>

SearchErrorCode ReverseGeocoder::reverseGeocode(const QGeoCoordinate &coordinate, ReverseGeoCodeResult *result) const
{
    if (!m_dataset.isLoaded() || m_dataset.roads().empty())
        return SearchErrorCode::MapDataUnavailable;
    if (!coordinate.isValid())
        return SearchErrorCode::OutOfMapArea;

    // Work in map points around the coordinate, scaled to metres.
    const MapPoint p = MapGeometry::pointForCoordinate(coordinate);
    // One scale, taken at the coordinate's latitude, turns every point distance in the search into
    // metres.
    const double metresPerPoint = MapGeometry::metresPerMapPoint(coordinate.latitude());
    const auto &points = m_dataset.nodePoints();
    double bestMetres = std::numeric_limits<double>::max();
    int bestRoad = -1;
    double bestAlong = 0;
    bool bestOnLeft = false;
    for (int r = 0; r < int(m_dataset.roads().size()); ++r) {
        if (m_dataset.roads()[r].isCrossing())
            continue; // no door opens on a tunnel or a bridge
        const auto &nodes = m_dataset.roads()[r].nodes;
        double along = 0;
        for (size_t i = 1; i < nodes.size(); ++i) {
            const MapPoint a = points[nodes[i - 1]];
            const MapPoint b = points[nodes[i]];
            const double vx = b.x - a.x, vy = b.y - a.y;
            const double len2 = vx * vx + vy * vy;
            // t is the foot's fraction along segment a→b, clamped so the nearest point stays on
            // the segment; a zero-length segment uses a.
            double t = len2 > 0 ? ((p.x - a.x) * vx + (p.y - a.y) * vy) / len2 : 0;
            t = std::clamp(t, 0.0, 1.0);
            const double dx = p.x - (a.x + t * vx), dy = p.y - (a.y + t * vy);
            const double metres = std::hypot(dx, dy) * metresPerPoint;
            const double segment = std::sqrt(len2) * metresPerPoint;
            // The comparison is strict, so on a tie the first segment found keeps the match.
            if (metres < bestMetres) {
                bestMetres = metres;
                bestRoad = r;
                // Metres from the road's first node to the foot, summed over the earlier segments.
                bestAlong = along + t * segment;
                // y grows southwards, so a positive cross product is on the left of travel.
                bestOnLeft = vx * (p.y - a.y) - vy * (p.x - a.x) < 0;
            }
            along += segment;
        }
    }
    if (bestRoad < 0 || bestMetres > kMaxRoadMetres)
        return SearchErrorCode::OutOfMapArea;

    // Each 20 m of road holds one pair of numbers: 45 m along on the left gives 2*2+1 = 5, on the
    // right 6.
    const int number = 2 * int(bestAlong / 20.0) + (bestOnLeft ? 1 : 2);
    ReverseGeoCodeResult out;
    out.location = coordinate;
    out.addressDetail.province = m_dataset.province();
    out.addressDetail.city = m_dataset.city();
    out.addressDetail.district = m_dataset.districtAt(coordinate);
    out.addressDetail.streetName = m_dataset.roads()[bestRoad].name;
    out.addressDetail.streetNumber = QStringLiteral("%1号").arg(number);
    // Province and city are one for a municipality.
    const QString head = out.addressDetail.province == out.addressDetail.city
                             ? out.addressDetail.city
                             : out.addressDetail.province + out.addressDetail.city;
    out.address = head + out.addressDetail.district + out.addressDetail.streetName + out.addressDetail.streetNumber;
    // Nothing is written on error, and the result's requestId is left untouched.
    result->address = out.address;
    result->addressDetail = out.addressDetail;
    result->location = out.location;
    return SearchErrorCode::NoError;
}
