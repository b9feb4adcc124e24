#pragma once

#include "mobility/map/RouteAnnotation.h"
#include "platform/map/MapView.h"
#include "platform/map/RouteSearch.h"

#include <QObject>

#include <memory>

class CommonSelectMapView;

// The map below the place-selection view's rows: it follows the user, opens the bubble with
// "设置起点" and "设置终点" where it is tapped, keeps the start and end markers, and plans and
// draws the driving route between two places, fitting the map to it.
//
// `distance` is empty whenever no route answer for the present places is in: it is cleared
// when a route is asked for and when the answer fails, so a stale length never goes out.
class PlaceMap : public QObject, public MapViewDelegate, public RouteSearchDelegate
{
    Q_OBJECT
public:
    explicit PlaceMap(CommonSelectMapView *view);
    ~PlaceMap() override;

    void createRouteSearch();
    // Built once, under `row` rows of the view.
    MapView *bmkMapView(int row);
    MapView *bmkMapView() const { return m_bmkMapView; }
    void layoutMap();
    void cancelMapAccuracyCircleShow();

    bool isBaiduMapCanClick() const { return m_isBaiduMapCanClick; }
    void setIsBaiduMapCanClick(bool can) { m_isBaiduMapCanClick = can; }
    // The last tap: on a named place (its point of interest) or on a blank spot (its coordinate).
    bool isLocationAtPo() const { return m_isLocationAtPo; }
    QGeoCoordinate clickedCoordinate() const { return m_clickedCoordinate; }
    MapPoi clickedMapPoi() const { return m_clickedMapPoi; }

    void showBubbleInView_fromPoint(QWidget *view, const QPointF &point);
    void closeBubble(bool animated);
    QWidget *bubbleView() const { return m_bubbleView; }

    // The start's (true) or the end's marker takes the place of the one before.
    void replaceMarker(bool start, std::shared_ptr<PointAnnotation> marker);
    // The same with a start or end route marker titled with the place's name.
    void markPlace(bool start, const QGeoCoordinate &at, const QString &title);
    std::shared_ptr<PointAnnotation> fromPointAnnotation() const { return m_fromPointAnnotation; }

    // Nothing while either coordinate has a zero part.
    void serachDriverPath(const QGeoCoordinate &from, const QGeoCoordinate &to);
    // Shows the whole line with the markers drawn around its ends, then zooms out by the margin.
    void mapViewFitPolyLine(const std::shared_ptr<Polyline> &polyline);
    QString distance() const { return m_distance; }
    RouteSearch *routeSearch() const { return m_routeSearch; }

    AnnotationView *mapView_viewForAnnotation(MapView *mapView,
                                              const std::shared_ptr<PointAnnotation> &annotation) override;
    std::shared_ptr<OverlayView> mapView_viewForOverlay(MapView *mapView,
                                                        const std::shared_ptr<Overlay> &overlay) override;
    void mapView_onClickedMapBlank(MapView *mapView, const QGeoCoordinate &coordinate) override;
    void mapView_onClickedMapPoi(MapView *mapView, const MapPoi &poi) override;
    void mapView_regionWillChangeAnimated(MapView *mapView, bool animated) override;
    void onGetDrivingRouteResult(RouteSearch *searcher, const DrivingRouteResult &result,
                                 SearchErrorCode error) override;

signals:
    // A route answer has been drawn (or has failed); `distance` holds its outcome.
    void routeAnswered();

private:
    QWidget *buildBubbleView();
    // A tap at `at` closes the bubble shown before and, while taps are taken, opens it there.
    void bubbleForTap(MapView *mapView, const QGeoCoordinate &at);
    void closeShownBubble();
    // How far the views of the map's markers reach out from their points, on each side.
    QMargins markerReach() const;

    CommonSelectMapView *m_view;
    MapView *m_bmkMapView = nullptr;
    int m_mapRow = 0;
    RouteSearch *m_routeSearch = nullptr;
    QWidget *m_bubbleView = nullptr;
    bool m_isBaiduMapCanClick = false;
    bool m_isLocationAtPo = false;
    QGeoCoordinate m_clickedCoordinate;
    MapPoi m_clickedMapPoi;
    std::shared_ptr<PointAnnotation> m_fromPointAnnotation;
    std::shared_ptr<PointAnnotation> m_toPointAnnotation;
    QString m_distance;
    // An answer to an older request would draw places that are no longer chosen.
    SearchRequestId m_routeRequest = 0;
};
