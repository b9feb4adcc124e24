/*
 * A widget that shows the base map for its viewport (centre, zoom, size), with polyline overlays,
 * the user's location, marker views and a title bubble on top. Every change of centre or zoom goes
 * through setViewport, which clamps the zoom, moves the markers and drops the cached picture.
 * Callers that report to the delegate wrap that change in regionWillChange and regionDidChange.
 * paintEvent renders into a pixmap only when that picture was dropped or the pixel ratio changed.
 * Drags pan, the wheel and gestures zoom, and a tap reaches the delegate as a place or a blank
 * coordinate.
 */
#include "platform/map/MapView.h"

#include "platform/ui/Animation.h"
#include "platform/ui/Color.h"
#include "platform/ui/Images.h"
#include "platform/ui/PhoneLook.h"
#include "platform/ui/PhoneSheet.h"

#include <QGestureEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QPinchGesture>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// The distance in pixels the pointer may move after a press and still count as a tap rather than a
// drag.
constexpr double kTapSlop = 6.0;
constexpr double kWheelZoomSeconds = 0.25;

double clampZoom(double zoom)
{
    return std::clamp(zoom, MapGeometry::kMinZoom, MapGeometry::kMaxZoom);
}

} // namespace

MapView::MapView(QWidget *parent) : MapView(MapDataset::shared(), parent) {}

// The renderer keeps a reference to the dataset, so the dataset must outlive the view.
MapView::MapView(const MapDataset &dataset, QWidget *parent) : QWidget(parent), m_dataset(dataset), m_renderer(dataset)
{
    setUp();
}

MapView::~MapView()
{
    m_zoomAnimation.stop();
}

void MapView::setUp()
{
    // paintEvent covers every pixel with the cached picture, so Qt need not clear the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(false);
    grabGesture(Qt::PinchGesture);
    m_viewport.size = size();
    m_viewport.zoomLevel = 12.0;
    m_viewport.center = MapGeometry::pointForCoordinate(QGeoCoordinate(31.2304, 121.4737));
    m_callout = new QLabel(this);
    PhoneSheet::set(m_callout, PhoneSheet::MapCallout);
    PhoneSheet::install(m_callout);
    m_callout->setWordWrap(true);
    m_callout->setMaximumWidth(PhoneLook::kCalloutMaxWidth);
    m_callout->hide();
    // Each animation step zooms about the anchor saved by wheelEvent; finishing sends the
    // regionDidChange(true) that matches the regionWillChange(true) sent when the wheel started
    // it.
    connect(&m_zoomAnimation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { zoomAbout(value.toDouble(), m_zoomAnchor); });
    connect(&m_zoomAnimation, &QVariantAnimation::finished, this, [this] { regionDidChange(true); });
}

// --- region ---

void MapView::regionWillChange(bool animated)
{
    if (m_delegate)
        m_delegate->mapView_regionWillChangeAnimated(this, animated);
}

void MapView::regionDidChange(bool animated)
{
    if (m_delegate)
        m_delegate->mapView_regionDidChangeAnimated(this, animated);
}

// Sends no delegate calls itself: drags and animation steps call it many times between one
// regionWillChange and one regionDidChange.
void MapView::setViewport(const MapPoint &center, double zoom)
{
    m_viewport.center = center;
    m_viewport.zoomLevel = clampZoom(zoom);
    layoutAnnotationViews();
    redraw();
}

void MapView::setZoomLevel(float zoomLevel)
{
    regionWillChange(false);
    setViewport(m_viewport.center, zoomLevel);
    regionDidChange(false);
}

QGeoCoordinate MapView::centerCoordinate() const
{
    return MapGeometry::coordinateForPoint(m_viewport.center);
}

void MapView::setCenterCoordinate(const QGeoCoordinate &coordinate, bool animated)
{
    // An invalid coordinate changes nothing and sends no delegate calls.
    if (!coordinate.isValid())
        return;
    regionWillChange(animated);
    setViewport(MapGeometry::pointForCoordinate(coordinate), m_viewport.zoomLevel);
    regionDidChange(animated);
}

void MapView::setVisibleMapRect(const MapRect &rect)
{
    setVisibleMapRect_edgePadding(rect, QMargins());
}

void MapView::setVisibleMapRect_edgePadding(const MapRect &rect, const QMargins &insets)
{
    const MapRect r = rect.normalized();
    const double roomX = width() - insets.left() - insets.right();
    const double roomY = height() - insets.top() - insets.bottom();
    double zoom = m_viewport.zoomLevel;
    // A line along one axis has no extent across it: the other axis alone sets the zoom.
    const double pointsPerPixel =
        std::max(roomX > 0 ? r.size.width / roomX : 0.0, roomY > 0 ? r.size.height / roomY : 0.0);
    if (pointsPerPixel > 0)
        zoom = clampZoom(20.0 - std::log2(pointsPerPixel));
    // The rectangle's centre goes to the middle of the room the insets leave.
    const double k = MapGeometry::pointsPerPixel(zoom);
    // Insets shift the centre by half their difference. With 100 px on the left, none on the right
    // and 2 points per pixel, the centre moves 100 points left. The rectangle's centre then shows
    // 50 px right of the widget's middle, which is the middle of the remaining room.
    const MapPoint center{r.center().x + (insets.right() - insets.left()) / 2.0 * k,
                          r.center().y + (insets.bottom() - insets.top()) / 2.0 * k};
    regionWillChange(false);
    setViewport(center, zoom);
    regionDidChange(false);
}

QPointF MapView::convertCoordinate_toPointToView(const QGeoCoordinate &coordinate, QWidget *view) const
{
    const QPointF inMap = m_viewport.toPixel(MapGeometry::pointForCoordinate(coordinate));
    if (!view || view == this)
        return inMap;
    return view->mapFrom(this, inMap);
}

QGeoCoordinate MapView::convertPoint_toCoordinateFromView(const QPointF &point, QWidget *view) const
{
    const QPointF inMap = (!view || view == this) ? point : mapFrom(view, point);
    return MapGeometry::coordinateForPoint(m_viewport.toMapPoint(inMap));
}

void MapView::zoomAbout(double zoom, const QPointF &anchor)
{
    // Keep the map point under the anchor where it is.
    const MapPoint fixed = m_viewport.toMapPoint(anchor);
    const double k = MapGeometry::pointsPerPixel(clampZoom(zoom));
    const MapPoint center{fixed.x - (anchor.x() - width() / 2.0) * k, fixed.y - (anchor.y() - height() / 2.0) * k};
    setViewport(center, zoom);
}

// --- user location ---

void MapView::setShowsUserLocation(bool shows)
{
    m_showsUserLocation = shows;
    redraw();
}

void MapView::updateLocationData(const UserLocation &location)
{
    m_userLocation = location;
    // While tracking, each valid fix recentres the map, with its own pair of region calls.
    if (m_trackingMode != UserTrackingMode::None && location.coordinate().isValid())
        setCenterCoordinate(location.coordinate());
    redraw();
}

void MapView::updateLocationViewWithParam(const LocationViewDisplayParam &param)
{
    m_locationParam = param;
    m_locationImage = Images::named(param.locationViewImgName);
    redraw();
}

// --- annotations ---

QList<std::shared_ptr<PointAnnotation>> MapView::annotations() const
{
    QList<std::shared_ptr<PointAnnotation>> list;
    for (const Placed &placed : m_annotations)
        list.append(placed.annotation);
    return list;
}

void MapView::addAnnotation(const std::shared_ptr<PointAnnotation> &annotation)
{
    if (!annotation)
        return;
    // The delegate's view comes first; otherwise a pooled "pin" view is used, or a new pin when
    // the pool is empty.
    AnnotationView *view = m_delegate ? m_delegate->mapView_viewForAnnotation(this, annotation) : nullptr;
    if (!view) {
        view = dequeueReusableAnnotationViewWithIdentifier(QStringLiteral("pin"));
        if (!view)
            view = new PinAnnotationView(QStringLiteral("pin"));
    }
    view->setAnnotation(annotation);
    view->setParent(this);
    // A pooled view still holds the connection from its last use; dropping it first keeps one tap
    // from selecting twice.
    disconnect(view, &AnnotationView::tapped, this, nullptr);
    connect(view, &AnnotationView::tapped, this, [this](AnnotationView *tapped) {
        // Tapping a view that cannot show a callout clears the selection instead of selecting.
        selectAnnotation(tapped->canShowCallout() ? tapped->annotation() : nullptr);
    });
    view->show();
    view->raise();
    m_annotations.push_back({annotation, view});
    m_callout->raise();
    layoutAnnotationViews();
}

void MapView::removeAnnotation(const std::shared_ptr<PointAnnotation> &annotation)
{
    const auto it = std::find_if(m_annotations.begin(), m_annotations.end(),
                                 [&](const Placed &placed) { return placed.annotation == annotation; });
    // Only the first entry for the annotation is removed; an annotation that is not shown is
    // ignored.
    if (it == m_annotations.end())
        return;
    // The view is hidden and pooled for reuse, not deleted, and stays a child of this widget.
    if (it->view)
        recycle(it->view);
    m_annotations.erase(it);
    if (m_selected == annotation)
        selectAnnotation(nullptr);
}

void MapView::removeAnnotations(const QList<std::shared_ptr<PointAnnotation>> &annotations)
{
    for (const auto &annotation : annotations)
        removeAnnotation(annotation);
}

AnnotationView *MapView::viewForAnnotation(const std::shared_ptr<PointAnnotation> &annotation) const
{
    for (const Placed &placed : m_annotations)
        if (placed.annotation == annotation)
            return placed.view;
    return nullptr;
}

void MapView::recycle(AnnotationView *view)
{
    view->hide();
    view->setAnnotation(nullptr);
    m_reusePool[view->reuseIdentifier()].append(view);
}

AnnotationView *MapView::dequeueReusableAnnotationViewWithIdentifier(const QString &identifier)
{
    // Each identifier has its own pool, which hands back the view put in last; asking for an
    // unknown identifier creates an empty pool.
    QList<AnnotationView *> &pool = m_reusePool[identifier];
    return pool.isEmpty() ? nullptr : pool.takeLast();
}

void MapView::selectAnnotation(const std::shared_ptr<PointAnnotation> &annotation)
{
    m_selected = annotation;
    showCallout();
}

void MapView::showCallout()
{
    AnnotationView *view = m_selected ? viewForAnnotation(m_selected) : nullptr;
    // The bubble hides when nothing is selected, when the selected marker is hidden (for example
    // by minimumSpacing) or when its title is empty.
    if (!view || view->isHidden() || m_selected->title.isEmpty()) {
        m_callout->hide();
        return;
    }
    m_callout->setText(m_selected->title);
    m_callout->adjustSize();
    const QRect anchor = view->geometry();
    // The bubble is centred 2 px above the marker and then kept at least 2 px inside the left and
    // right edges; a bubble wider than the view keeps its left edge at 2.
    QPoint at(anchor.center().x() - m_callout->width() / 2, anchor.top() - m_callout->height() - 2);
    at.setX(std::clamp(at.x(), 2, std::max(2, width() - m_callout->width() - 2)));
    m_callout->move(at);
    m_callout->show();
    m_callout->raise();
}

void MapView::layoutAnnotationViews()
{
    QHash<QString, QList<QPointF>> keptApart;
    for (const Placed &placed : m_annotations) {
        if (!placed.view)
            continue;
        const QPointF at = m_viewport.toPixel(MapGeometry::pointForCoordinate(placed.annotation->coordinate));
        placed.view->move((at + placed.view->frameAroundPoint().topLeft()).toPoint());
        // Markers with a spacing are thinned per reuse identifier in annotation order. A marker
        // closer than the spacing to an earlier shown marker of its kind is hidden: spacing 30
        // hides a marker 20 px from one already shown. Markers without a spacing keep whatever
        // visibility they had.
        if (const int spacing = placed.view->minimumSpacing(); spacing > 0) {
            QList<QPointF> &shown = keptApart[placed.view->reuseIdentifier()];
            const bool apart = std::none_of(shown.begin(), shown.end(),
                                            [&](const QPointF &other) { return QLineF(at, other).length() < spacing; });
            if (apart)
                shown.append(at);
            placed.view->setVisible(apart);
        }
    }
    // The bubble follows its marker, or hides if thinning hid the marker.
    if (m_callout->isVisible())
        showCallout();
}

// --- overlays ---

QList<std::shared_ptr<Overlay>> MapView::overlays() const
{
    QList<std::shared_ptr<Overlay>> list;
    for (const DrawnOverlay &drawn : m_overlays)
        list.append(drawn.overlay);
    return list;
}

void MapView::addOverlay(const std::shared_ptr<Overlay> &overlay)
{
    if (!overlay)
        return;
    // The delegate supplies the view that draws the overlay; without such a view the overlay is
    // kept but renderMap skips it.
    m_overlays.push_back({overlay, m_delegate ? m_delegate->mapView_viewForOverlay(this, overlay) : nullptr});
    redraw();
}

void MapView::removeOverlay(const std::shared_ptr<Overlay> &overlay)
{
    std::erase_if(m_overlays, [&](const DrawnOverlay &drawn) { return drawn.overlay == overlay; });
    redraw();
}

void MapView::removeOverlays(const QList<std::shared_ptr<Overlay>> &overlays)
{
    for (const auto &overlay : overlays)
        removeOverlay(overlay);
}

// --- drawing ---

void MapView::renderMap(QPainter &painter)
{
    if (!hasData()) {
        painter.fillRect(rect(), MapRenderer::landColor());
        painter.setPen(Color::fromRGB(PhoneLook::kMapNoDataText));
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("没有地图数据"));
        return;
    }
    m_renderer.render(painter, m_viewport);

    for (const DrawnOverlay &drawn : m_overlays) {
        // Only polyline views are drawn; other overlay views are kept but not painted.
        const auto *view = dynamic_cast<const PolylineView *>(drawn.view.get());
        if (!view || !view->polyline())
            continue;
        const auto &line = *view->polyline();
        QPolygonF pixels(line.pointCount());
        for (int i = 0; i < line.pointCount(); ++i)
            pixels[i] = m_viewport.toPixel(line.points()[i]);
        // The fill shows as a thin core inside the stroke, as on the phone's maps.
        painter.setPen(QPen(view->strokeColor, view->lineWidth + 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(pixels);
        if (view->fillColor.isValid()) {
            painter.setPen(
                QPen(view->fillColor, std::max(1.0, view->lineWidth - 2), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.drawPolyline(pixels);
        }
    }

    if (m_showsUserLocation && m_userLocation.coordinate().isValid()) {
        // The location mark is moved by the display offsets, and the accuracy circle has a fixed
        // 24 px radius.
        const QPointF at = m_viewport.toPixel(MapGeometry::pointForCoordinate(m_userLocation.coordinate()))
                           + QPointF(m_locationParam.locationViewOffsetX, m_locationParam.locationViewOffsetY);
        if (m_locationParam.isAccuracyCircleShow) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(Color::fromRGB(PhoneLook::kMapUserLocation, PhoneLook::kMapAccuracyAlpha));
            painter.drawEllipse(at, 24, 24);
        }
        if (!m_locationImage.isNull()) {
            // The image is drawn at its logical size: a 60 × 60 pixmap at ratio 2 covers 30 × 30.
            const QSizeF size = QSizeF(m_locationImage.size()) / m_locationImage.devicePixelRatio();
            painter.drawPixmap(QRectF(at - QPointF(size.width() / 2, size.height() / 2), size), m_locationImage,
                               QRectF(m_locationImage.rect()));
        } else {
            painter.setPen(QPen(Color::fromRGB(PhoneLook::kMapUserLocationRing), 2));
            painter.setBrush(Color::fromRGB(PhoneLook::kMapUserLocation));
            painter.drawEllipse(at, 7, 7);
        }
    }
}

void MapView::redraw()
{
    // Dropping the picture makes the next paint render the map again, so anything that changes
    // what the map shows must come through here.
    m_picture = QPixmap();
    update();
}

void MapView::paintEvent(QPaintEvent *)
{
    if (size().isEmpty())
        return;
    // The map is drawn once for what it shows and kept: a repaint that changes nothing on it (the
    // view sliding in with its screen, a marker or the bubble redrawn over it) copies the
    // picture instead of drawing the whole city again.
    QPainter painter(this);
    // At the pixel ratio of what is painted on: a picture of the window may be taken at another.
    const qreal ratio = painter.paintEngine()->paintDevice()->devicePixelRatio();
    // The picture is made at the device's ratio: a 300 × 200 widget at ratio 2 gets a 600 × 400
    // pixmap.
    if (m_picture.isNull() || m_picture.devicePixelRatio() != ratio) {
        m_picture = QPixmap(size() * ratio);
        m_picture.setDevicePixelRatio(ratio);
        QPainter picture(&m_picture);
        renderMap(picture);
    }
    painter.drawPixmap(0, 0, m_picture);
}

void MapView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The renderer sizes its land fill and label space from the viewport, so the viewport size
    // must follow the widget before the redraw.
    m_viewport.size = size();
    layoutAnnotationViews();
    redraw();
}

// --- touches ---

void MapView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = true;
    m_dragging = false;
    m_pressPos = m_lastPos = event->position();
}

void MapView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed)
        return;
    const QPointF pos = event->position();
    if (!m_dragging) {
        // Nothing moves until the pointer leaves the slop circle; the first drag step then covers
        // the whole distance from the press, so the map catches up.
        if (QLineF(pos, m_pressPos).length() < kTapSlop)
            return;
        m_dragging = true;
        // Dragging ends location tracking, so the next fix does not pull the map back.
        m_trackingMode = UserTrackingMode::None;
        regionWillChange(false);
    }
    const double k = m_viewport.pointsPerPixel();
    const QPointF delta = pos - m_lastPos;
    m_lastPos = pos;
    setViewport({m_viewport.center.x - delta.x() * k, m_viewport.center.y - delta.y() * k}, m_viewport.zoomLevel);
}

void MapView::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressed || event->button() != Qt::LeftButton)
        return;
    m_pressed = false;
    if (m_dragging) {
        m_dragging = false;
        regionDidChange(false);
        return;
    }
    handleTap(event->position());
}

void MapView::handleTap(const QPointF &point)
{
    if (m_selected) {
        selectAnnotation(nullptr);
    }
    if (!hasData() || !m_delegate)
        return;
    // Place labels are looked up in what the last render drew; a tap anywhere else reports the
    // coordinate under it.
    const int place = m_renderer.placeAt(point);
    if (place >= 0) {
        const auto &p = m_dataset.places()[place];
        m_delegate->mapView_onClickedMapPoi(this, MapPoi{p.name, p.coordinate});
        return;
    }
    m_delegate->mapView_onClickedMapBlank(this, MapGeometry::coordinateForPoint(m_viewport.toMapPoint(point)));
}

void MapView::wheelEvent(QWheelEvent *event)
{
    const double steps = event->angleDelta().y() / 120.0;
    if (steps == 0)
        return;
    // Notches that arrive while an animation runs add to its target, so quick turns accumulate.
    // The target is rounded to a whole level: zoom 12.4 plus one notch gives 13.
    const double from = m_zoomAnimation.state() == QAbstractAnimation::Running ? m_zoomAnimation.endValue().toDouble()
                                                                               : m_viewport.zoomLevel;
    const double target = clampZoom(std::round(from + steps));
    m_zoomAnimation.stop();
    m_zoomAnchor = event->position();
    regionWillChange(true);
    const int ms = Animation::scaledMs(kWheelZoomSeconds);
    // When animations are scaled to nothing, the zoom applies at once with its own region pair.
    if (ms <= 0) {
        zoomAbout(target, m_zoomAnchor);
        regionDidChange(true);
        return;
    }
    m_zoomAnimation.setStartValue(m_viewport.zoomLevel);
    m_zoomAnimation.setEndValue(target);
    m_zoomAnimation.setDuration(ms);
    m_zoomAnimation.setEasingCurve(QEasingCurve::OutCubic);
    m_zoomAnimation.start();
}

bool MapView::event(QEvent *event)
{
    if (event->type() == QEvent::Gesture) {
        auto *gestures = static_cast<QGestureEvent *>(event);
        if (auto *pinch = static_cast<QPinchGesture *>(gestures->gesture(Qt::PinchGesture))) {
            if (pinch->state() == Qt::GestureStarted)
                regionWillChange(false);
            // The scale factor is the change since the last update, and log2 turns it into zoom
            // levels, so doubling adds 1. The centre point is global and is mapped into this
            // widget.
            if (pinch->scaleFactor() > 0)
                zoomAbout(m_viewport.zoomLevel + std::log2(pinch->scaleFactor()), mapFromGlobal(pinch->centerPoint()));
            if (pinch->state() == Qt::GestureFinished || pinch->state() == Qt::GestureCanceled)
                regionDidChange(false);
            return true;
        }
    }
    if (event->type() == QEvent::NativeGesture) {
        auto *gesture = static_cast<QNativeGestureEvent *>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            regionWillChange(false);
            // The native gesture's value is used directly as zoom levels, and each event sends its
            // own region pair.
            zoomAbout(m_viewport.zoomLevel + gesture->value(), gesture->position());
            regionDidChange(false);
            return true;
        }
    }
    return QWidget::event(event);
}
