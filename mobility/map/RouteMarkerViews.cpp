/*
 * Makes the map's views for route markers and the route line. A RouteAnnotation's marker view is
 * looked up in kMarkerLooks by its type, taken from the map's reuse pool under that look's
 * identifier or made new, and given its bundle image. getMyBundlePath1 turns an image name into a
 * path inside the map service's resource bundle, or an empty string when that file doesn't exist.
 */
#include "mobility/map/RouteMarkerViews.h"

#include "core/ui/AppStyle.h"
#include "core/ui/UIImage_UIImageExt.h"
#include "platform/map/MapManager.h"
#include "platform/map/MapView.h"

#include <QFile>

namespace {

// Route step arrows closer than this on screen would pile up on each other and on the names
// under them; the map leaves such an arrow out until the zoom spreads them apart.
constexpr int kStepArrowSpacing = 24;

// One row per RouteAnnotation::Type: the reuse identifier of the marker view and the image's name
// in the bundle.
struct MarkerLook
{
    const char *identifier;
    const char *image;
};

// Indexed by the type value, so the rows must keep the enum's order, Start through WayPointNode.
const MarkerLook kMarkerLooks[] = {
    {"start_node", "images/icon_nav_start.png"}, {"end_node", "images/icon_nav_end.png"},
    {"bus_node", "images/icon_nav_bus.png"},     {"rail_node", "images/icon_nav_rail.png"},
    {"route_node", "images/icon_direction.png"}, {"waypoint_node", "images/icon_nav_waypoint.png"},
};

} // namespace

namespace RouteMarkerViews {

AnnotationView *getRouteAnnotationView_viewForAnnotation(MapView *mapView,
                                                         const std::shared_ptr<RouteAnnotation> &annotation)
{
    // Guards the array index: only the six types of the enum have a look.
    if (annotation->type < 0 || annotation->type > 5)
        return nullptr;
    const MarkerLook &look = kMarkerLooks[annotation->type];
    const QString identifier = QString::fromLatin1(look.identifier);
    AnnotationView *view = mapView->dequeueReusableAnnotationViewWithIdentifier(identifier);
    // Start, End, Bus and Rail images never change, so they are set only when the view is made; a
    // reused view already carries its image.
    if (annotation->type <= RouteAnnotation::Rail) {
        if (!view) {
            view = new AnnotationView(identifier);
            view->setImage(MapManager::bundleImage(getMyBundlePath1(QString::fromLatin1(look.image))));
            // Raised by half its height so the pin's foot, not its middle, sits on the coordinate.
            if (annotation->type <= RouteAnnotation::End)
                view->setCenterOffset(QPointF(0, -view->height() / 2.0));
            view->setCanShowCallout(true);
        }
    } else {
        // Step and way point images are rotated by each annotation's own degree, so they are set
        // again every time, whether the view is reused or new.
        if (view) {
            view->setNeedsDisplay();
        } else {
            view = new AnnotationView(identifier);
            view->setCanShowCallout(true);
            if (annotation->type == RouteAnnotation::Step)
                view->setMinimumSpacing(kStepArrowSpacing);
        }
        const QPixmap image = MapManager::bundleImage(getMyBundlePath1(QString::fromLatin1(look.image)));
        // With a null pixmap the view keeps whatever image it had; a new view has none.
        if (!image.isNull()) {
            const Image rotated =
                UIImage_UIImageExt::imageRotatedByDegrees(Image(image.toImage(), 2.0), annotation->degree);
            QPixmap pixmap = QPixmap::fromImage(rotated.bitmap());
            // Gives the rotated image the source's pixel ratio so it shows at the same size.
            pixmap.setDevicePixelRatio(image.devicePixelRatio());
            view->setImage(pixmap);
        }
    }
    // Done last, so a reused view is bound to this annotation rather than the one it showed
    // before.
    view->setAnnotation(annotation);
    return view;
}

std::shared_ptr<OverlayView> polylineView(const std::shared_ptr<Overlay> &overlay)
{
    // Null for any overlay that isn't a Polyline, and then no view is made.
    auto polyline = std::dynamic_pointer_cast<Polyline>(overlay);
    if (!polyline)
        return nullptr;
    auto view = std::make_shared<PolylineView>(polyline);
    view->fillColor = AppStyle::color(AppStyle::kRouteFill);
    view->strokeColor = AppStyle::color(AppStyle::kRouteStroke, AppStyle::kRouteStrokeAlpha);
    view->lineWidth = 3;
    return view;
}

QString getMyBundlePath1(const QString &fileName)
{
    if (fileName.isEmpty())
        return {};
    const QString path = MapManager::resourceDirectory() + QLatin1Char('/')
                         + QLatin1String(MapManager::kResourceBundleName) + QLatin1Char('/') + fileName;
    // Checks the file, so callers get an empty string rather than a path to nothing.
    return QFile::exists(path) ? path : QString();
}

} // namespace RouteMarkerViews
