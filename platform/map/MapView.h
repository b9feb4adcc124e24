#pragma once

#include "platform/map/AnnotationView.h"
#include "platform/map/MapRenderer.h"
#include "platform/map/MapViewDelegate.h"
#include "platform/map/MapViewport.h"
#include "platform/map/UserLocation.h"

#include <QHash>
#include <QLabel>
#include <QMargins>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

#include <memory>
#include <vector>

// How the marker of the user's position looks.
struct LocationViewDisplayParam
{
    bool isRotateAngleValid = false;
    bool isAccuracyCircleShow = true;
    QString locationViewImgName; // an application image name; empty for the map's own dot
    double locationViewOffsetX = 0.0;
    double locationViewOffsetY = 0.0;
};

enum class UserTrackingMode { None, Follow, FollowWithHeading };

// The map: draws the offline city map at zoom levels 3 to 19, pans by drag, zooms by wheel
// and pinch, shows annotations (through views its delegate makes), polyline overlays and the
// user's position, and reports taps on blank spots and on named places.
class MapView : public QWidget
{
    Q_OBJECT
public:
    explicit MapView(QWidget *parent = nullptr);
    // A map of another dataset (tests); the dataset must outlive the view.
    MapView(const MapDataset &dataset, QWidget *parent = nullptr);
    ~MapView() override;

    // Not owned; cleared by the owner before it goes.
    void setDelegate(MapViewDelegate *delegate) { m_delegate = delegate; }
    bool hasData() const { return m_dataset.isLoaded(); }

    // --- region ---
    float zoomLevel() const { return float(m_viewport.zoomLevel); }
    void setZoomLevel(float zoomLevel);
    QGeoCoordinate centerCoordinate() const;
    void setCenterCoordinate(const QGeoCoordinate &coordinate, bool animated = false);
    MapRect visibleMapRect() const { return m_viewport.visibleRect(); }
    // Shows the whole rectangle (normalised first) as large as the view allows.
    void setVisibleMapRect(const MapRect &rect);
    // The same inside the view less `insets` pixels at its edges: what is drawn out from a
    // point on the rectangle's edge (a marker above its point) stays in sight.
    void setVisibleMapRect_edgePadding(const MapRect &rect, const QMargins &insets);
    const MapViewport &viewport() const { return m_viewport; }

    QPointF convertCoordinate_toPointToView(const QGeoCoordinate &coordinate, QWidget *view) const;
    QGeoCoordinate convertPoint_toCoordinateFromView(const QPointF &point, QWidget *view) const;

    // --- user location ---
    void setUserTrackingMode(UserTrackingMode mode) { m_trackingMode = mode; }
    UserTrackingMode userTrackingMode() const { return m_trackingMode; }
    void setShowsUserLocation(bool shows);
    void updateLocationData(const UserLocation &location);
    void updateLocationViewWithParam(const LocationViewDisplayParam &param);

    // --- annotations ---
    QList<std::shared_ptr<PointAnnotation>> annotations() const;
    void addAnnotation(const std::shared_ptr<PointAnnotation> &annotation);
    void removeAnnotation(const std::shared_ptr<PointAnnotation> &annotation);
    void removeAnnotations(const QList<std::shared_ptr<PointAnnotation>> &annotations);
    AnnotationView *viewForAnnotation(const std::shared_ptr<PointAnnotation> &annotation) const;
    AnnotationView *dequeueReusableAnnotationViewWithIdentifier(const QString &identifier);
    void selectAnnotation(const std::shared_ptr<PointAnnotation> &annotation);

    // --- overlays ---
    QList<std::shared_ptr<Overlay>> overlays() const;
    void addOverlay(const std::shared_ptr<Overlay> &overlay);
    void removeOverlay(const std::shared_ptr<Overlay> &overlay);
    void removeOverlays(const QList<std::shared_ptr<Overlay>> &overlays);

    // Draws what the screen shows (map, overlays, user position) into a painter; the bench
    // and paintEvent share it.
    void renderMap(QPainter &painter);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool event(QEvent *event) override;

private:
    struct Placed
    {
        std::shared_ptr<PointAnnotation> annotation;
        QPointer<AnnotationView> view;
    };
    struct DrawnOverlay
    {
        std::shared_ptr<Overlay> overlay;
        std::shared_ptr<OverlayView> view;
    };

    void setUp();
    // What the map shows has changed: its picture is drawn again with the next paint.
    void redraw();
    void regionWillChange(bool animated);
    void regionDidChange(bool animated);
    void setViewport(const MapPoint &center, double zoom);
    void zoomAbout(double zoom, const QPointF &anchor);
    void layoutAnnotationViews();
    void recycle(AnnotationView *view);
    void showCallout();
    void handleTap(const QPointF &point);

    const MapDataset &m_dataset;
    MapRenderer m_renderer;
    MapViewport m_viewport;
    MapViewDelegate *m_delegate = nullptr;

    std::vector<Placed> m_annotations;
    QHash<QString, QList<AnnotationView *>> m_reusePool;
    // The annotation whose callout shows, if any.
    std::shared_ptr<PointAnnotation> m_selected;
    QLabel *m_callout = nullptr;
    std::vector<DrawnOverlay> m_overlays;

    UserTrackingMode m_trackingMode = UserTrackingMode::None;
    bool m_showsUserLocation = false;
    UserLocation m_userLocation;
    LocationViewDisplayParam m_locationParam;
    QPixmap m_locationImage;
    // The map as last drawn (map, overlays, user position); null until drawn again.
    QPixmap m_picture;

    bool m_pressed = false;
    bool m_dragging = false;
    QPointF m_pressPos;
    QPointF m_lastPos;
    QVariantAnimation m_zoomAnimation;
    QPointF m_zoomAnchor;
};
