#pragma once

#include "mobility/map/RouteAnnotation.h"

#include <QString>

#include <memory>

class AnnotationView;
class MapView;
class Overlay;
class OverlayView;

// How the place-selection map draws its route: a marker view per RouteAnnotation type, with
// the map service's bundle images, and the look of the route's line.
namespace RouteMarkerViews {

// A view reused by the type's identifier or made for it; none for a type out of range.
AnnotationView *getRouteAnnotationView_viewForAnnotation(MapView *mapView,
                                                         const std::shared_ptr<RouteAnnotation> &annotation);
// A polyline's view; none for another overlay.
std::shared_ptr<OverlayView> polylineView(const std::shared_ptr<Overlay> &overlay);
// The full path of a file in the map service's resource bundle, or none.
QString getMyBundlePath1(const QString &fileName);

} // namespace RouteMarkerViews
