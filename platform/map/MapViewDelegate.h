#pragma once

#include "platform/map/Annotations.h"

#include <memory>

class AnnotationView;
class MapView;

// What a MapView asks and tells its delegate; every callback is optional.
class MapViewDelegate
{
public:
    virtual ~MapViewDelegate() = default;
    // A view for the annotation (the delegate may reuse one through
    // MapView::dequeueReusableAnnotationViewWithIdentifier); null leaves the map's own pin.
    virtual AnnotationView *mapView_viewForAnnotation(MapView *, const std::shared_ptr<PointAnnotation> &)
    {
        return nullptr;
    }
    // How an overlay looks; null leaves it undrawn.
    virtual std::shared_ptr<OverlayView> mapView_viewForOverlay(MapView *, const std::shared_ptr<Overlay> &)
    {
        return nullptr;
    }
    virtual void mapView_onClickedMapBlank(MapView *, const QGeoCoordinate &) {}
    virtual void mapView_onClickedMapPoi(MapView *, const MapPoi &) {}
    virtual void mapView_regionWillChangeAnimated(MapView *, bool) {}
    virtual void mapView_regionDidChangeAnimated(MapView *, bool) {}
};
