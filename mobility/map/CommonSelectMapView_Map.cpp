// The map half of the place-selection view: the map, taps and the bubble, reverse geocoding of
// a tapped spot, and the driving route with its markers.
#include "mobility/map/CommonSelectMapView.h"

#include "core/session/UserInfoCache.h"
#include "core/ui/AppStyle.h"
#include "core/ui/StyleRole.h"
#include "core/ui/UIImage_UIImageExt.h"
#include "platform/map/MapManager.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Images.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtDebug>

namespace {

// The bubble is drawn with its bottom centre on the tapped point: a tap at (200, 300) places it at
// x 130, y 252, size 140 by 48.
constexpr int kBubbleWidth = 140;
constexpr int kBubbleHeight = 48;
// Seconds before an animated close hides the bubble; Animation::scaledMs turns this into
// milliseconds, and a result of zero or less hides it at once.
constexpr double kBubbleCloseSeconds = 0.1;
// Taken off the zoom level after the route is fitted, so the map zooms out a little past the
// route's bounding box.
constexpr float kFitZoomMargin = 0.3f;
// Route step arrows closer than this on screen would pile up on each other and on the names
// under them; the map leaves such an arrow out until the zoom spreads them apart.
constexpr int kStepArrowSpacing = 24;

// One row per marker look: the identifier under which the map reuses views, and the image file
// path inside the resource bundle.
struct MarkerLook
{
    const char *identifier;
    const char *image;
};

// Indexed directly by a marker's type (0 to 5), so the rows must stay in the order of the
// RouteAnnotation type values.
const MarkerLook kMarkerLooks[] = {
    {"start_node", "images/icon_nav_start.png"}, {"end_node", "images/icon_nav_end.png"},
    {"bus_node", "images/icon_nav_bus.png"},     {"rail_node", "images/icon_nav_rail.png"},
    {"route_node", "images/icon_direction.png"}, {"waypoint_node", "images/icon_nav_waypoint.png"},
};

// Builds a marker of the given type; degree matters only for the looks whose image is rotated per
// marker.
std::shared_ptr<RouteAnnotation> routeMarker(const QGeoCoordinate &at, const QString &title, int type, int degree = 0)
{
    auto marker = std::make_shared<RouteAnnotation>();
    marker->coordinate = at;
    marker->title = title;
    marker->type = type;
    marker->degree = degree;
    return marker;
}

// A flat 60 by 30 button, 5 px from the bubble's top; the two buttons at x 5 and 75, with the
// divider at 70, fill the 140 px bubble.
QPushButton *bubbleButton(QWidget *parent, const QString &title, int x)
{
    auto *button = new QPushButton(title, parent);
    button->setGeometry(x, 5, 60, 30);
    button->setFlat(true);
    StyleRole::set(button, StyleRole::BubbleButton, StyleRole::Footnote);
    return button;
}

} // namespace

// The map is made on the first call only; that call's row fixes where it starts, and the row given
// in later calls is ignored.
MapView *CommonSelectMapView::bmkMapView(int row)
{
    if (!m_bmkMapView) {
        m_mapRow = row;
        m_bmkMapView = new MapView(this);
        m_bmkMapView->setUserTrackingMode(UserTrackingMode::Follow);
        m_bmkMapView->setShowsUserLocation(true);
        // Seeds the user's dot from the cached position so it shows before the map gets a fix of
        // its own.
        const QGeoPositionInfo fix = UserInfoCache::shareApi()->currentLocation();
        if (fix.isValid())
            m_bmkMapView->updateLocationData(UserLocation{fix, false});
        // The map fills the view below `row` rows; the height is clamped at zero when the view is
        // shorter than those rows.
        m_bmkMapView->setGeometry(0, kRowHeight * row, width(), std::max(0, height() - kRowHeight * row));
        m_bmkMapView->show();
    }
    return m_bmkMapView;
}

// Dereferences the map, so it must run only after bmkMapView(row) has made it.
void CommonSelectMapView::cancelMapAccuracyCircleShow()
{
    LocationViewDisplayParam param;
    param.isRotateAngleValid = true;
    param.isAccuracyCircleShow = false;
    param.locationViewImgName = QStringLiteral("icon_center_point");
    param.locationViewOffsetX = 0;
    param.locationViewOffsetY = 0;
    m_bmkMapView->updateLocationViewWithParam(param);
}

// --- taps and the bubble ---

void CommonSelectMapView::mapView_onClickedMapBlank(MapView *mapView, const QGeoCoordinate &coordinate)
{
    // A blank spot has no name, so the bubble buttons will reverse-geocode this coordinate rather
    // than use a place name.
    m_isLocationAtPo = false;
    m_clickedCoordinate = coordinate;
    const QPointF point = mapView->convertCoordinate_toPointToView(coordinate, mapView);
    // Only one bubble shows at a time; with clicks turned off the tap is still recorded but no
    // bubble appears.
    if (m_bubbleView && m_bubbleView->isVisible())
        closeBubble(false);
    if (m_isBaiduMapCanClick)
        showBubbleInView_fromPoint(mapView, point);
}

void CommonSelectMapView::mapView_onClickedMapPoi(MapView *mapView, const MapPoi &poi)
{
    // A tapped named place is kept whole so the bubble buttons can take its name and position
    // without a lookup.
    m_isLocationAtPo = true;
    m_clickedMapPoi = poi;
    const QPointF point = mapView->convertCoordinate_toPointToView(poi.pt, mapView);
    if (m_bubbleView && m_bubbleView->isVisible())
        closeBubble(false);
    if (m_isBaiduMapCanClick)
        showBubbleInView_fromPoint(mapView, point);
}

void CommonSelectMapView::mapView_regionWillChangeAnimated(MapView *, bool)
{
    // The map is about to move, so a shown bubble would no longer sit over the spot it was opened
    // for.
    if (m_bubbleView && m_bubbleView->isVisible())
        closeBubble(false);
}

QWidget *CommonSelectMapView::buildBubbleView()
{
    // Made without a parent; showBubbleInView_fromPoint gives it the map as parent on its first
    // show.
    auto *bubble = new QWidget;
    bubble->setAttribute(Qt::WA_TranslucentBackground);
    bubble->resize(kBubbleWidth, kBubbleHeight);
    auto *image = new QLabel(bubble);
    image->setGeometry(0, 0, kBubbleWidth, kBubbleHeight);
    image->setPixmap(Images::named(QStringLiteral("地图气泡")));
    image->setScaledContents(true);
    QPushButton *start = bubbleButton(bubble, QStringLiteral("设置起点"), 5);
    QPushButton *end = bubbleButton(bubble, QStringLiteral("设置终点"), 75);
    auto *divider = new QWidget(bubble);
    divider->setGeometry(70, 5, 1, 28);
    StyleRole::set(divider, StyleRole::BubbleDivider);
    connect(start, &QPushButton::clicked, this, &CommonSelectMapView::setFromPlaceButtonPressed);
    connect(end, &QPushButton::clicked, this, &CommonSelectMapView::setToPlaceButtonPressed);
    return bubble;
}

void CommonSelectMapView::showBubbleInView_fromPoint(QWidget *view, const QPointF &point)
{
    if (!m_bubbleView)
        m_bubbleView = buildBubbleView();
    // Reparented only when the tap comes from a different widget; raise keeps it above the map's
    // own children.
    if (m_bubbleView->parentWidget() != view)
        m_bubbleView->setParent(view);
    m_bubbleView->setGeometry(int(point.x()) - kBubbleWidth / 2, int(point.y()) - kBubbleHeight, kBubbleWidth,
                              kBubbleHeight);
    m_bubbleView->show();
    m_bubbleView->raise();
}

void CommonSelectMapView::closeBubble(bool animated)
{
    // With no bubble yet there is nothing to hide. The delayed hide is tied to the bubble, so Qt
    // drops the timer if the bubble is destroyed first.
    if (!m_bubbleView)
        return;
    const int ms = animated ? Animation::scaledMs(kBubbleCloseSeconds) : 0;
    if (ms <= 0) {
        m_bubbleView->hide();
        return;
    }
    // It stays fully visible for the short time before it goes.
    QTimer::singleShot(ms, m_bubbleView, &QWidget::hide);
}

void CommonSelectMapView::setFromPlaceButtonPressed()
{
    closeBubble(true);
    // A named place is taken at once; a blank spot stores its coordinate now and gets its marker
    // and place when the address answer arrives.
    if (m_isLocationAtPo) {
        choosePlaceOnMap(true);
        return;
    }
    m_fromCoordinate = m_clickedCoordinate;
    // True here marks the request as the start's; setAddress records this per request.
    m_isClickFromButton = true;
    setAddress(m_clickedCoordinate);
}

void CommonSelectMapView::setToPlaceButtonPressed()
{
    closeBubble(true);
    if (m_isLocationAtPo) {
        choosePlaceOnMap(false);
        return;
    }
    m_toCoordinate = m_clickedCoordinate;
    // False marks the request as the end's.
    m_isClickFromButton = false;
    setAddress(m_clickedCoordinate);
}

// A named place tapped on the map becomes the start or the end as it is.
void CommonSelectMapView::choosePlaceOnMap(bool start)
{
    const MapPoi poi = m_clickedMapPoi;
    (start ? m_fromCoordinate : m_toCoordinate) = poi.pt;
    replaceMarker(start, routeMarker(poi.pt, poi.text, start ? RouteAnnotation::Start : RouteAnnotation::End));
    PoinfoModel place;
    place.setName(poi.text);
    place.setLatitude(poi.pt.latitude());
    place.setLongitude(poi.pt.longitude());
    place.setAddress(QStringLiteral(""));
    setPoinfModel_type(place, start ? 1 : 0);
    serachDriverPath();
}

// --- reverse geocoding ---

void CommonSelectMapView::setAddress(const QGeoCoordinate &coordinate)
{
    // A request id of zero means the search was not sent: nothing is recorded and no marker or
    // place changes.
    const SearchRequestId sent = m_geocodesearch->reverseGeoCode(ReverseGeoCodeOption{coordinate});
    if (!sent) {
        qDebug("反geo检索发送失败");
        return;
    }
    qDebug("反geo检索发送成功");
    // The answer fills the side whose button asked, whatever is pressed meanwhile.
    m_geocodeRequests.insert(sent, m_isClickFromButton);
}

void CommonSelectMapView::onGetReverseGeoCodeResult(GeoCodeSearch *, const ReverseGeoCodeResult &result,
                                                    SearchErrorCode error)
{
    // Answers with unknown ids are ignored, and each id is erased once answered, so a repeated
    // answer is dropped too.
    const auto it = m_geocodeRequests.constFind(result.requestId);
    if (it == m_geocodeRequests.constEnd())
        return;
    const bool start = it.value();
    m_geocodeRequests.erase(it);
    // On a failed lookup the marker and place stay as they were, but the route is still asked for,
    // because the coordinate was already stored when the button was pressed.
    if (error == SearchErrorCode::NoError) {
        replaceMarker(start, routeMarker(result.location, result.address,
                                         start ? RouteAnnotation::Start : RouteAnnotation::End));
        PoinfoModel place;
        place.setName(result.address);
        place.setLatitude(result.location.latitude());
        place.setLongitude(result.location.longitude());
        place.setAddress(QStringLiteral(""));
        setPoinfModel_type(place, start ? 1 : 0);
    }
    serachDriverPath();
}

// --- the route ---

void CommonSelectMapView::serachDriverPath()
{
    // The coordinates start at (0, 0), so a zero latitude or longitude on either side means that
    // place is not chosen yet and no request is sent.
    if (m_fromCoordinate.latitude() == 0 || m_fromCoordinate.longitude() == 0 || m_toCoordinate.latitude() == 0
        || m_toCoordinate.longitude() == 0)
        return;
    // Cleared so a reader sees no stale length while the new route is pending; only the id kept
    // here is drawn when answers arrive.
    m_distance.clear();
    m_routeRequest = m_routeSearch->drivingSearch({PlanNode{m_fromCoordinate, {}}, PlanNode{m_toCoordinate, {}}});
    qDebug(m_routeRequest ? "驾车检索发送成功" : "驾车检索发送失败");
}

void CommonSelectMapView::onGetDrivingRouteResult(RouteSearch *, const DrivingRouteResult &result,
                                                  SearchErrorCode error)
{
    // An answer to an older request would draw places that are no longer chosen.
    if (!m_routeRequest || result.requestId != m_routeRequest || !m_bmkMapView)
        return;
    // Reset so a second delivery of the same answer is ignored; then every marker and line on the
    // map is cleared, including the place markers.
    m_routeRequest = 0;
    m_bmkMapView->removeAnnotations(m_bmkMapView->annotations());
    m_bmkMapView->removeOverlays(m_bmkMapView->overlays());
    // A failed or empty answer still emits routeAnswered, with distance empty.
    if (error != SearchErrorCode::NoError || result.routes.isEmpty()) {
        m_distance.clear();
        emit routeAnswered();
        return;
    }
    const DrivingRouteLine &plan = result.routes.first();
    // Only the first plan is used; distance holds its length as a decimal string in the search's
    // own units.
    m_distance = QString::number(plan.distance);

    std::vector<MapPoint> points;
    const int count = int(plan.steps.size());
    for (int i = 0; i < count; ++i) {
        const RouteStep &step = plan.steps[i];
        // The start marker is added with the first step and the end marker with the last; a plan
        // with no steps gets neither, and its empty line is not fitted.
        if (i == 0)
            m_bmkMapView->addAnnotation(routeMarker(plan.starting.location, QStringLiteral("起点"), RouteAnnotation::Start));
        if (i == count - 1)
            m_bmkMapView->addAnnotation(routeMarker(plan.terminal.location, QStringLiteral("终点"), RouteAnnotation::End));
        m_bmkMapView->addAnnotation(
            routeMarker(step.entrace, step.entraceInstruction, RouteAnnotation::Step, step.direction * 30));
        points.insert(points.end(), step.points.begin(), step.points.end());
    }
    for (const WayPoint &wayPoint : plan.wayPoints)
        m_bmkMapView->addAnnotation(routeMarker(wayPoint.pt, wayPoint.name, RouteAnnotation::WayPointNode));

    // One line through every step's points in order, with no join added between steps.
    auto line = Polyline::polylineWithPoints(points.data(), int(points.size()));
    m_bmkMapView->addOverlay(line);
    mapViewFitPolyLine(line);
    emit routeAnswered();
}

void CommonSelectMapView::mapViewFitPolyLine(const std::shared_ptr<Polyline> &polyline)
{
    if (!polyline || polyline->pointCount() < 1)
        return;
    const MapPoint *p = polyline->points();
    // Bounding box in map points: points (10, 20) and (30, 5) give origin (10, 5) and size (20,
    // 15).
    double leftX = p[0].x, rightX = p[0].x, topY = p[0].y, bottomY = p[0].y;
    for (int i = 1; i < polyline->pointCount(); ++i) {
        leftX = std::min(leftX, p[i].x);
        rightX = std::max(rightX, p[i].x);
        topY = std::min(topY, p[i].y);
        bottomY = std::max(bottomY, p[i].y);
    }
    m_bmkMapView->setVisibleMapRect(MapRect{{leftX, topY}, {rightX - leftX, bottomY - topY}}.normalized());
    m_bmkMapView->setZoomLevel(m_bmkMapView->zoomLevel() - kFitZoomMargin);
}

// --- marker and line views ---

AnnotationView *CommonSelectMapView::mapView_viewForAnnotation(MapView *mapView,
                                                               const std::shared_ptr<PointAnnotation> &annotation)
{
    // Only route markers get a view here; any other annotation gets nullptr.
    if (auto marker = std::dynamic_pointer_cast<RouteAnnotation>(annotation))
        return getRouteAnnotationView_viewForAnnotation(mapView, marker);
    return nullptr;
}

AnnotationView *CommonSelectMapView::getRouteAnnotationView_viewForAnnotation(
    MapView *mapView, const std::shared_ptr<RouteAnnotation> &annotation)
{
    // A type outside the table has no look and gets no view.
    if (annotation->type < 0 || annotation->type > 5)
        return nullptr;
    const MarkerLook &look = kMarkerLooks[annotation->type];
    const QString identifier = QString::fromLatin1(look.identifier);
    AnnotationView *view = mapView->dequeueReusableAnnotationViewWithIdentifier(identifier);
    // Pins and transit icons keep the image set when the view was made; a reused view is not
    // redrawn. Start and end are lifted by half their height so the pin's foot rests on the point.
    if (annotation->type <= RouteAnnotation::Rail) {
        if (!view) {
            view = new AnnotationView(identifier);
            view->setImage(MapManager::bundleImage(getMyBundlePath1(QString::fromLatin1(look.image))));
            if (annotation->type <= RouteAnnotation::End)
                view->setCenterOffset(QPointF(0, -view->height() / 2.0));
            view->setCanShowCallout(true);
        }
    } else {
        // Arrows and waypoints are redrawn on every call, since a reused view may have held a
        // marker with another angle.
        if (view) {
            view->setNeedsDisplay();
        } else {
            view = new AnnotationView(identifier);
            view->setCanShowCallout(true);
            if (annotation->type == RouteAnnotation::Step)
                view->setMinimumSpacing(kStepArrowSpacing);
        }
        const QPixmap image = MapManager::bundleImage(getMyBundlePath1(QString::fromLatin1(look.image)));
        if (!image.isNull()) {
            // The pixmap is wrapped at scale 2.0 for the rotation, and the source's pixel ratio is
            // put back so the rotated image keeps the on-screen size.
            const Image rotated = UIImage_UIImageExt::imageRotatedByDegrees(Image(image.toImage(), 2.0),
                                                                            annotation->degree);
            QPixmap pixmap = QPixmap::fromImage(rotated.bitmap());
            pixmap.setDevicePixelRatio(image.devicePixelRatio());
            view->setImage(pixmap);
        }
    }
    view->setAnnotation(annotation);
    return view;
}

std::shared_ptr<OverlayView> CommonSelectMapView::mapView_viewForOverlay(MapView *,
                                                                        const std::shared_ptr<Overlay> &overlay)
{
    auto polyline = std::dynamic_pointer_cast<Polyline>(overlay);
    if (!polyline)
        return nullptr;
    // Every polyline is drawn with the same style, 3 wide.
    auto view = std::make_shared<PolylineView>(polyline);
    view->fillColor = AppStyle::color(AppStyle::kRouteFill);
    view->strokeColor = AppStyle::color(AppStyle::kRouteStroke, AppStyle::kRouteStrokeAlpha);
    view->lineWidth = 3;
    return view;
}

QString CommonSelectMapView::getMyBundlePath1(const QString &fileName)
{
    // An empty name or a file missing from the bundle gives an empty path rather than a path to
    // nothing.
    if (fileName.isEmpty())
        return {};
    const QString path = MapManager::resourceDirectory() + QLatin1Char('/') + QLatin1String(MapManager::kResourceBundleName)
        + QLatin1Char('/') + fileName;
    return QFile::exists(path) ? path : QString();
}
