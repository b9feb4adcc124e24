/*
 * Converts between map points and the view's pixels around a centre: a pixel's offset from the
 * view's middle, times pointsPerPixel, is the map point's offset from the centre, so toPixel and
 * toMapPoint undo each other.
 */
#pragma once

#include "platform/map/MapGeometry.h"

#include <QPointF>
#include <QSize>

// What part of the world a map shows: its centre, zoom level and size in pixels.
struct MapViewport
{
    MapPoint center;
    double zoomLevel = 12.0;
    QSize size;

    double pointsPerPixel() const { return MapGeometry::pointsPerPixel(zoomLevel); }
    QPointF toPixel(const MapPoint &p) const
    {
        const double k = 1.0 / pointsPerPixel();
        return {(p.x - center.x) * k + size.width() / 2.0, (p.y - center.y) * k + size.height() / 2.0};
    }
    MapPoint toMapPoint(const QPointF &pixel) const
    {
        const double k = pointsPerPixel();
        return {center.x + (pixel.x() - size.width() / 2.0) * k, center.y + (pixel.y() - size.height() / 2.0) * k};
    }
    // The origin is the top-left corner, half the view's size in points before the centre on each
    // axis.
    MapRect visibleRect() const
    {
        const double k = pointsPerPixel();
        return {{center.x - size.width() * k / 2, center.y - size.height() * k / 2},
                {size.width() * k, size.height() * k}};
    }
};
