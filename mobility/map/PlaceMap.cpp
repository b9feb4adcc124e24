/*
 * Runs the map part of the place-selection view: it makes the MapView inside the view, shows the
 * tap bubble, keeps one marker each for the start and the end, asks for the driving route and
 * draws the answer. The view forwards the map and search callbacks here, and the bubble's buttons
 * call back into the view's setFromPlaceButtonPressed and setToPlaceButtonPressed.
 * createRouteSearch must run before serachDriverPath, and the map must exist before anything is
 * drawn. Each drawn route answer, or failed one, ends with routeAnswered, and distance holds its
 * result.
 */
#include "mobility/map/PlaceMap.h"

#include "core/session/UserInfoCache.h"
#include "core/ui/AppStyle.h"
#include "core/ui/StyleRole.h"
#include "mobility/map/CommonSelectMapView.h"
#include "mobility/map/RouteMarkerViews.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Images.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtDebug>

#include <cmath>

namespace {

constexpr int kBubbleWidth = 140;
constexpr int kBubbleHeight = 48;
constexpr double kBubbleCloseSeconds = 0.1;
constexpr float kFitZoomMargin = 0.3f;

std::shared_ptr<RouteAnnotation> routeMarker(const QGeoCoordinate &at, const QString &title, int type, int degree = 0)
{
    auto marker = std::make_shared<RouteAnnotation>();
    marker->coordinate = at;
    marker->title = title;
    marker->type = type;
    marker->degree = degree;
    return marker;
}

QPushButton *bubbleButton(QWidget *parent, const QString &title, int x)
{
    auto *button = new QPushButton(title, parent);
    button->setGeometry(x, 5, 60, 30);
    button->setFlat(true);
    StyleRole::set(button, StyleRole::BubbleButton, StyleRole::Footnote);
    return button;
}

} // namespace

// A QObject child of the view, so it is deleted with it; the view is also the parent widget of the
// map it makes.
PlaceMap::PlaceMap(CommonSelectMapView *view) : QObject(view), m_view(view) {}

PlaceMap::~PlaceMap()
{
    // Deletes the map widget made in bmkMapView(row); when none was made the pointer is null and
    // nothing happens.
    delete m_bmkMapView;
}

void PlaceMap::createRouteSearch()
{
    // Owned by this object, and its answers come back to this object as delegate.
    m_routeSearch = new RouteSearch(this);
    m_routeSearch->setDelegate(this);
}

MapView *PlaceMap::bmkMapView(int row)
{
    // Made once; the first caller's row fixes where the map starts, and later rows are ignored.
    if (!m_bmkMapView) {
        m_mapRow = row;
        m_bmkMapView = new MapView(m_view);
        m_bmkMapView->setUserTrackingMode(UserTrackingMode::Follow);
        m_bmkMapView->setShowsUserLocation(true);
        const QGeoPositionInfo fix = UserInfoCache::shareApi()->currentLocation();
        if (fix.isValid())
            m_bmkMapView->updateLocationData(UserLocation{fix, false});
        layoutMap();
        m_bmkMapView->show();
    }
    return m_bmkMapView;
}

void PlaceMap::layoutMap()
{
    // Does nothing before the map exists; otherwise the map fills the view below m_mapRow rows,
    // with its height clamped at zero.
    if (m_bmkMapView)
        m_bmkMapView->setGeometry(0, AppStyle::kRowHeight * m_mapRow, m_view->width(),
                                  std::max(0, m_view->height() - AppStyle::kRowHeight * m_mapRow));
}

void PlaceMap::cancelMapAccuracyCircleShow()
{
    // Dereferences the map, so it needs bmkMapView(row) to have run.
    LocationViewDisplayParam param;
    param.isRotateAngleValid = true;
    param.isAccuracyCircleShow = false;
    param.locationViewImgName = QStringLiteral("icon_center_point");
    param.locationViewOffsetX = 0;
    param.locationViewOffsetY = 0;
    m_bmkMapView->updateLocationViewWithParam(param);
}

// --- taps and the bubble ---

void PlaceMap::mapView_onClickedMapBlank(MapView *mapView, const QGeoCoordinate &coordinate)
{
    // A blank tap has no name, so the bubble's buttons will look up its address.
    m_isLocationAtPo = false;
    m_clickedCoordinate = coordinate;
    bubbleForTap(mapView, coordinate);
}

void PlaceMap::mapView_onClickedMapPoi(MapView *mapView, const MapPoi &poi)
{
    // A named place is kept so its name and position can be used directly.
    m_isLocationAtPo = true;
    m_clickedMapPoi = poi;
    bubbleForTap(mapView, poi.pt);
}

void PlaceMap::mapView_regionWillChangeAnimated(MapView *, bool)
{
    closeShownBubble();
}

void PlaceMap::bubbleForTap(MapView *mapView, const QGeoCoordinate &at)
{
    // The point is converted before any shown bubble closes, and a new bubble opens only while map
    // clicks are allowed.
    const QPointF point = mapView->convertCoordinate_toPointToView(at, mapView);
    closeShownBubble();
    if (m_isBaiduMapCanClick)
        showBubbleInView_fromPoint(mapView, point);
}

void PlaceMap::closeShownBubble()
{
    if (m_bubbleView && m_bubbleView->isVisible())
        closeBubble(false);
}

QWidget *PlaceMap::buildBubbleView()
{
    // Parentless until its first show, when showBubbleInView_fromPoint puts it on the map.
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
    connect(start, &QPushButton::clicked, m_view, &CommonSelectMapView::setFromPlaceButtonPressed);
    connect(end, &QPushButton::clicked, m_view, &CommonSelectMapView::setToPlaceButtonPressed);
    return bubble;
}

void PlaceMap::showBubbleInView_fromPoint(QWidget *view, const QPointF &point)
{
    if (!m_bubbleView)
        m_bubbleView = buildBubbleView();
    // Reparented only when the tap comes from a different widget; it is then placed with its
    // bottom centre on the point and raised above the map.
    if (m_bubbleView->parentWidget() != view)
        m_bubbleView->setParent(view);
    m_bubbleView->setGeometry(int(point.x()) - kBubbleWidth / 2, int(point.y()) - kBubbleHeight, kBubbleWidth,
                              kBubbleHeight);
    m_bubbleView->show();
    m_bubbleView->raise();
}

void PlaceMap::closeBubble(bool animated)
{
    if (!m_bubbleView)
        return;
    // Zero or fewer milliseconds hide at once; otherwise the hide is delayed, and the timer is
    // dropped if the bubble goes first.
    const int ms = animated ? Animation::scaledMs(kBubbleCloseSeconds) : 0;
    if (ms <= 0) {
        m_bubbleView->hide();
        return;
    }
    // It stays fully visible for the short time before it goes.
    QTimer::singleShot(ms, m_bubbleView, &QWidget::hide);
}

// --- markers ---

void PlaceMap::replaceMarker(bool start, std::shared_ptr<PointAnnotation> marker)
{
    // The new marker replaces the start's or end's old one on the map; with no map yet it is only
    // kept in its slot.
    std::shared_ptr<PointAnnotation> &slot = start ? m_fromPointAnnotation : m_toPointAnnotation;
    if (slot && m_bmkMapView)
        m_bmkMapView->removeAnnotation(slot);
    slot = std::move(marker);
    if (m_bmkMapView)
        m_bmkMapView->addAnnotation(slot);
}

void PlaceMap::markPlace(bool start, const QGeoCoordinate &at, const QString &title)
{
    replaceMarker(start, routeMarker(at, title, start ? RouteAnnotation::Start : RouteAnnotation::End));
}

// --- the route ---

void PlaceMap::serachDriverPath(const QGeoCoordinate &from, const QGeoCoordinate &to)
{
    // The coordinates start at (0, 0), so a zero latitude or longitude on either side means a
    // place is not chosen and nothing is sent.
    if (from.latitude() == 0 || from.longitude() == 0 || to.latitude() == 0 || to.longitude() == 0)
        return;
    m_distance.clear();
    m_routeRequest = m_routeSearch->drivingSearch({PlanNode{from, {}}, PlanNode{to, {}}});
    qDebug(m_routeRequest ? "驾车检索发送成功" : "驾车检索发送失败");
}

void PlaceMap::onGetDrivingRouteResult(RouteSearch *, const DrivingRouteResult &result, SearchErrorCode error)
{
    // An answer to an older request would draw places that are no longer chosen.
    if (!m_routeRequest || result.requestId != m_routeRequest || !m_bmkMapView)
        return;
    // Reset so a repeated answer is ignored; then all markers and lines are cleared before the new
    // route is drawn.
    m_routeRequest = 0;
    m_bmkMapView->removeAnnotations(m_bmkMapView->annotations());
    m_bmkMapView->removeOverlays(m_bmkMapView->overlays());
    if (error != SearchErrorCode::NoError || result.routes.isEmpty()) {
        m_distance.clear();
        emit routeAnswered();
        return;
    }
    const DrivingRouteLine &plan = result.routes.first();
    m_distance = QString::number(plan.distance);

    std::vector<MapPoint> points;
    const int count = int(plan.steps.size());
    // Start and end markers are added with the first and last steps; each step's arrow is rotated
    // by direction times 30 degrees, so direction 2 gives 60.
    for (int i = 0; i < count; ++i) {
        const RouteStep &step = plan.steps[i];
        if (i == 0)
            m_bmkMapView->addAnnotation(
                routeMarker(plan.starting.location, QStringLiteral("起点"), RouteAnnotation::Start));
        if (i == count - 1)
            m_bmkMapView->addAnnotation(
                routeMarker(plan.terminal.location, QStringLiteral("终点"), RouteAnnotation::End));
        m_bmkMapView->addAnnotation(
            routeMarker(step.entrace, step.entraceInstruction, RouteAnnotation::Step, step.direction * 30));
        points.insert(points.end(), step.points.begin(), step.points.end());
    }
    for (const WayPoint &wayPoint : plan.wayPoints)
        m_bmkMapView->addAnnotation(routeMarker(wayPoint.pt, wayPoint.name, RouteAnnotation::WayPointNode));

    auto line = Polyline::polylineWithPoints(points.data(), int(points.size()));
    m_bmkMapView->addOverlay(line);
    mapViewFitPolyLine(line);
    emit routeAnswered();
}

void PlaceMap::mapViewFitPolyLine(const std::shared_ptr<Polyline> &polyline)
{
    if (!polyline || polyline->pointCount() < 1)
        return;
    const MapPoint *p = polyline->points();
    double leftX = p[0].x, rightX = p[0].x, topY = p[0].y, bottomY = p[0].y;
    for (int i = 1; i < polyline->pointCount(); ++i) {
        leftX = std::min(leftX, p[i].x);
        rightX = std::max(rightX, p[i].x);
        topY = std::min(topY, p[i].y);
        bottomY = std::max(bottomY, p[i].y);
    }
    // The padding keeps whole marker images inside the fitted area, not just their anchor points.
    m_bmkMapView->setVisibleMapRect_edgePadding(MapRect{{leftX, topY}, {rightX - leftX, bottomY - topY}}.normalized(),
                                                markerReach());
    m_bmkMapView->setZoomLevel(m_bmkMapView->zoomLevel() - kFitZoomMargin);
}

QMargins PlaceMap::markerReach() const
{
    // Unites each marker view's frame measured around its anchor, so negative left and top edges
    // become left and top padding, and positive right and bottom edges become right and bottom
    // padding. Frames (-10, -30, 20, 30) and (-15, -5, 30, 10) unite to left -15, top -30, right
    // 15, bottom 5, giving margins 15, 30, 15, 5. Markers without a view add nothing, and no views
    // give zero margins.
    QRectF reach;
    for (const auto &annotation : m_bmkMapView->annotations())
        if (const AnnotationView *view = m_bmkMapView->viewForAnnotation(annotation))
            reach = reach.united(view->frameAroundPoint());
    return QMargins(int(std::ceil(std::max(0.0, -reach.left()))), int(std::ceil(std::max(0.0, -reach.top()))),
                    int(std::ceil(std::max(0.0, reach.right()))), int(std::ceil(std::max(0.0, reach.bottom()))));
}

// --- marker and line views ---

AnnotationView *PlaceMap::mapView_viewForAnnotation(MapView *mapView,
                                                    const std::shared_ptr<PointAnnotation> &annotation)
{
    // Only route markers get a view; any other annotation gets nullptr.
    if (auto marker = std::dynamic_pointer_cast<RouteAnnotation>(annotation))
        return RouteMarkerViews::getRouteAnnotationView_viewForAnnotation(mapView, marker);
    return nullptr;
}

std::shared_ptr<OverlayView> PlaceMap::mapView_viewForOverlay(MapView *, const std::shared_ptr<Overlay> &overlay)
{
    return RouteMarkerViews::polylineView(overlay);
}
