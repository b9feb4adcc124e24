#pragma once

#include "core/store/PoinfoModel.h"
#include "mobility/map/PlaceMap.h"
#include "mobility/map/PlaceNamePopup.h"
#include "mobility/map/PlaceRows.h"
#include "mobility/map/PlaceSearchList.h"
#include "mobility/map/TappedSpotGeocoder.h"
#include "platform/ui/ViewController.h"

#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class TableView;
class TableViewCell;
struct IndexPath;

// The place-selection view: rows for the start, the end, an optional price and a departure
// time above a map on which the user picks places (tap, then "设置起点" / "设置终点"), or picks
// them from the search popup (current position, default places, keyword search). Once both
// places are set it plans the driving route, draws it and puts its length in `distance`.
//
// How an owner uses it:
//   auto *map = new CommonSelectMapView(frame, screen->view());
//   map->setParentController(screen);          // modes with rows: popups show over it
//   map->setMapType(MapTypeCallNow);           // exactly once
//   ... when the user confirms: map->endEditing(), then read fromPoinfoModel(),
//       toPoinfoModel(), distance(), prices(), appointDate();
//   map->releaseDelegate();                    // in the owner's teardown
// The carpool detail sets fromCoordinate / toCoordinate, setIsBaiduMapCanClick(false) after
// the mode, and calls serachDriverPath().
//
// The view holds the choice (the two places, their coordinates, the price and the time) and
// ties its parts together; each part does one job and answers its own callbacks: the rows
// (PlaceRows), the renaming (PlaceNamePopup), the search panel (PlaceSearchList), the map with
// its markers and route (PlaceMap) and the address of a tapped spot (TappedSpotGeocoder). The
// callback operations below hand each call to the part that answers it.
class CommonSelectMapView : public QWidget
{
    Q_OBJECT
public:
    enum MapType {
        MapTypeCarpoolRoute = 0,
        MapTypeCallNow = 1,
        MapTypeAppoint = 2,
        MapTypeRouteDisplay = 3,
        MapTypeBoarding = 4,
    };

    explicit CommonSelectMapView(QWidget *parent = nullptr);
    CommonSelectMapView(const QRect &frame, QWidget *parent = nullptr);
    ~CommonSelectMapView() override;

    void setMapType(int type);
    void setPoinfModel_type(const PoinfoModel &place, int type);
    void serachDriverPath();
    void releaseDelegate();
    // Ends editing of the price or keyword field, so what was typed is in place.
    void endEditing();

    // --- properties ---
    PoinfoModel *fromPoinfoModel() const { return m_fromPoinfoModel; }
    PoinfoModel *toPoinfoModel() const { return m_toPoinfoModel; }
    QGeoCoordinate fromCoordinate() const { return m_fromCoordinate; }
    void setFromCoordinate(const QGeoCoordinate &c) { m_fromCoordinate = c; }
    QGeoCoordinate toCoordinate() const { return m_toCoordinate; }
    void setToCoordinate(const QGeoCoordinate &c) { m_toCoordinate = c; }
    QString distance() const { return m_placeMap->distance(); }
    QString prices() const { return m_prices; }
    QDateTime appointDate() const { return m_appointDate; }
    bool isBaiduMapCanClick() const { return m_placeMap->isBaiduMapCanClick(); }
    void setIsBaiduMapCanClick(bool can) { m_placeMap->setIsBaiduMapCanClick(can); }
    ViewController *parentController() const { return m_parentController; }
    void setParentController(ViewController *controller) { m_parentController = controller; }
    // The renaming and the date picker show centred over the parent screen; without one they
    // do not show (false).
    bool presentOverParent(QWidget *popup);
    void dismissOverParent();
    MapView *bmkMapView() const { return m_placeMap->bmkMapView(); }
    RouteSearch *routeSearch() const { return m_placeMap->routeSearch(); }
    PoiSearch *poiSearch() const { return m_searchList->poiSearch(); }
    GeoCodeSearch *geocodesearch() const { return m_geocoder->geocodesearch(); }
    QWidget *bubbleView() const { return m_placeMap->bubbleView(); }
    QWidget *appointCellView() const { return m_rows->appointCellView(); }
    QLabel *appointDateLabel() const { return m_rows->appointDateLabel(); }
    QWidget *editPopupView() { return m_namePopup->editPopupView(); }

    // Parts the screens' tests reach.
    QLineEdit *fromTextField() const { return m_rows->fromTextField(); }
    QLineEdit *toTextField() const { return m_rows->toTextField(); }
    QPushButton *fromEditButton() const { return m_rows->fromEditButton(); }
    QLineEdit *priceTextField() const { return m_rows->priceTextField(); }
    QWidget *serachPopupView() const { return m_searchList->serachPopupView(); }
    TableView *serachTableView() const { return m_searchList->serachTableView(); }
    QLineEdit *serachTextField() const { return m_searchList->serachTextField(); }
    QLineEdit *placeNameTextField() const { return m_namePopup->placeNameTextField(); }
    QPushButton *settingButton() const { return m_namePopup->settingButton(); }
    TTDatepickerView *datepickerView() const { return m_rows->datepickerView(); }
    const QList<PoinfoModel *> &poiInfoArray() const { return m_searchList->poiInfoArray(); }
    std::shared_ptr<PointAnnotation> fromPointAnnotation() const { return m_placeMap->fromPointAnnotation(); }
    QWidget *placeFromCellView() const { return m_rows->placeFromCellView(); }
    QWidget *placeToCellView() const { return m_rows->placeToCellView(); }
    QWidget *priceCellView() const { return m_rows->priceCellView(); }

    // --- map side ---
    MapView *bmkMapView(int row) { return m_placeMap->bmkMapView(row); }
    void cancelMapAccuracyCircleShow() { m_placeMap->cancelMapAccuracyCircleShow(); }
    void showBubbleInView_fromPoint(QWidget *view, const QPointF &point)
    {
        m_placeMap->showBubbleInView_fromPoint(view, point);
    }
    void closeBubble(bool animated) { m_placeMap->closeBubble(animated); }
    void setAddress(const QGeoCoordinate &coordinate) { m_geocoder->setAddress(coordinate, m_isClickFromButton); }
    void mapViewFitPolyLine(const std::shared_ptr<Polyline> &polyline) { m_placeMap->mapViewFitPolyLine(polyline); }
    AnnotationView *getRouteAnnotationView_viewForAnnotation(MapView *mapView,
                                                             const std::shared_ptr<RouteAnnotation> &annotation);
    static QString getMyBundlePath1(const QString &fileName);
    void setFromPlaceButtonPressed();
    void setToPlaceButtonPressed();

    // --- rows and popups ---
    void toggleFromPlaceSerachView() { m_searchList->togglePlaceSerachView(true); }
    void toggleToPlaceSerachView() { m_searchList->togglePlaceSerachView(false); }
    void didTapAppointDate() { m_rows->didTapAppointDate(); }
    void settingButtonPressed() { m_namePopup->settingButtonPressed(); }
    void cancelButtonPressed() { m_namePopup->cancelButtonPressed(); }
    bool textFieldShouldReturn(QLineEdit *textField);
    void textFieldDidEndEditing(QLineEdit *textField);

    // --- callbacks, answered by the parts ---
    int tableView_numberOfRowsInSection(TableView *tableView, int section)
    {
        return m_searchList->tableView_numberOfRowsInSection(tableView, section);
    }
    TableViewCell *tableView_cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
    {
        return m_searchList->tableView_cellForRowAtIndexPath(tableView, indexPath);
    }
    int tableView_heightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
    {
        return m_searchList->tableView_heightForRowAtIndexPath(tableView, indexPath);
    }
    void tableView_didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
    {
        m_searchList->tableView_didSelectRowAtIndexPath(tableView, indexPath);
    }
    void onGetPoiResult(PoiSearch *searcher, const PoiResult &result, SearchErrorCode error)
    {
        m_searchList->onGetPoiResult(searcher, result, error);
    }
    void onGetDrivingRouteResult(RouteSearch *searcher, const DrivingRouteResult &result, SearchErrorCode error)
    {
        m_placeMap->onGetDrivingRouteResult(searcher, result, error);
    }
    void onGetReverseGeoCodeResult(GeoCodeSearch *searcher, const ReverseGeoCodeResult &result, SearchErrorCode error)
    {
        m_geocoder->onGetReverseGeoCodeResult(searcher, result, error);
    }
    AnnotationView *mapView_viewForAnnotation(MapView *mapView, const std::shared_ptr<PointAnnotation> &annotation)
    {
        return m_placeMap->mapView_viewForAnnotation(mapView, annotation);
    }
    std::shared_ptr<OverlayView> mapView_viewForOverlay(MapView *mapView, const std::shared_ptr<Overlay> &overlay)
    {
        return m_placeMap->mapView_viewForOverlay(mapView, overlay);
    }
    void mapView_onClickedMapBlank(MapView *mapView, const QGeoCoordinate &coordinate)
    {
        m_placeMap->mapView_onClickedMapBlank(mapView, coordinate);
    }
    void mapView_onClickedMapPoi(MapView *mapView, const MapPoi &poi)
    {
        m_placeMap->mapView_onClickedMapPoi(mapView, poi);
    }
    void mapView_regionWillChangeAnimated(MapView *mapView, bool animated)
    {
        m_placeMap->mapView_regionWillChangeAnimated(mapView, animated);
    }
    void didSelectTime_formatDate(const QDateTime &date, const QString &formatDate)
    {
        m_rows->didSelectTime_formatDate(date, formatDate);
    }
    void didCancel() { m_rows->didCancel(); }

signals:
    // A route answer has been drawn (or has failed); `distance` holds its outcome.
    void routeAnswered();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void initialize();
    void pickPlace(const PoinfoModel *place, bool start);
    void placeButtonPressed(bool start);
    void addressAnswered(bool start, const ReverseGeoCodeResult &result, bool found);
    // The start's (true) or end's marker and place, both named `name`, at `at`.
    void takePlace(bool start, const QGeoCoordinate &at, const QString &name);

    int m_type = -1;
    bool m_isClickFromButton = false;

    PoinfoModel *m_fromPoinfoModel = nullptr;
    PoinfoModel *m_toPoinfoModel = nullptr;
    QGeoCoordinate m_fromCoordinate{0, 0};
    QGeoCoordinate m_toCoordinate{0, 0};
    QString m_prices;
    QDateTime m_appointDate;
    QPointer<ViewController> m_parentController;

    // Made with the view, built when the mode is set.
    PlaceRows *const m_rows = new PlaceRows(this);
    PlaceNamePopup *const m_namePopup = new PlaceNamePopup(this);
    PlaceSearchList *const m_searchList = new PlaceSearchList(this);
    PlaceMap *const m_placeMap = new PlaceMap(this);
    TappedSpotGeocoder *const m_geocoder = new TappedSpotGeocoder(this);
};
