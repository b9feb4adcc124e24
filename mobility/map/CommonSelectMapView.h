#pragma once

#include "core/store/PoinfoModel.h"
#include "core/ui/TTDatepickerDelegate.h"
#include "core/ui/TTDatepickerView.h"
#include "mobility/map/RouteAnnotation.h"
#include "platform/map/GeoCodeSearch.h"
#include "platform/map/MapView.h"
#include "platform/map/PoiSearch.h"
#include "platform/map/RouteSearch.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include <memory>

class EditingEndWatcher;
class QLabel;
class QLineEdit;
class QPushButton;
class TableView;
class TapRowView;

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
// `distance` is empty whenever no route answer for the present places is in: it is cleared
// when a route is asked for and when the answer fails, so a stale length never goes out.
class CommonSelectMapView : public QWidget,
                            public TableViewDataSource,
                            public TableViewDelegate,
                            public MapViewDelegate,
                            public PoiSearchDelegate,
                            public RouteSearchDelegate,
                            public GeoCodeSearchDelegate,
                            public TTDatepickerDelegate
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
    static constexpr int kRowHeight = 50;
    static constexpr int kSearchPageCapacity = 50;
    static inline const QString kSearchCity = QStringLiteral("上海市");

    explicit CommonSelectMapView(QWidget *parent = nullptr);
    CommonSelectMapView(const QRect &frame, QWidget *parent = nullptr);
    ~CommonSelectMapView() override;

    void setMapType(int type);
    int mapType() const { return m_type; }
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
    QString distance() const { return m_distance; }
    QString prices() const { return m_prices; }
    QDateTime appointDate() const { return m_appointDate; }
    bool isBaiduMapCanClick() const { return m_isBaiduMapCanClick; }
    void setIsBaiduMapCanClick(bool can) { m_isBaiduMapCanClick = can; }
    ViewController *parentController() const { return m_parentController; }
    void setParentController(ViewController *controller) { m_parentController = controller; }
    MapView *bmkMapView() const { return m_bmkMapView; }
    RouteSearch *routeSearch() const { return m_routeSearch; }
    PoiSearch *poiSearch() const { return m_poiSearch; }
    GeoCodeSearch *geocodesearch() const { return m_geocodesearch; }
    QWidget *bubbleView() const { return m_bubbleView; }
    QWidget *appointCellView() const { return m_appointCellView; }
    QLabel *appointDateLabel() const { return m_appointDateLabel; }
    QWidget *editPopupView();

    // Parts the screens' tests reach.
    QLineEdit *fromTextField() const { return m_fromTexFied; }
    QLineEdit *toTextField() const { return m_toTextFied; }
    QPushButton *fromEditButton() const { return m_fromEditButton; }
    QPushButton *toEditButton() const { return m_toEditButton; }
    QLineEdit *priceTextField() const { return m_priceTextField; }
    QWidget *serachPopupView() const { return m_serachPopupView; }
    TableView *serachTableView() const { return m_serachTableView; }
    QLineEdit *serachTextField() const { return m_serachTextField; }
    QLineEdit *placeNameTextField() const { return m_placeNameTextField; }
    QPushButton *settingButton() const { return m_settingButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }
    TTDatepickerView *datepickerView() const { return m_ttDatepickerView; }
    const QList<PoinfoModel *> &poiInfoArray() const { return m_poiInfoArray; }
    std::shared_ptr<PointAnnotation> fromPointAnnotation() const { return m_fromPointAnnotation; }
    std::shared_ptr<PointAnnotation> toPointAnnotation() const { return m_toPointAnnotation; }
    QWidget *placeFromCellView() const { return m_placeFromCellView; }
    QWidget *placeToCellView() const { return m_placeToCellView; }
    QWidget *priceCellView() const { return m_priceCellView; }

    // --- map side ---
    MapView *bmkMapView(int row);
    void cancelMapAccuracyCircleShow();
    void showBubbleInView_fromPoint(QWidget *view, const QPointF &point);
    void closeBubble(bool animated);
    void setAddress(const QGeoCoordinate &coordinate);
    void mapViewFitPolyLine(const std::shared_ptr<Polyline> &polyline);
    AnnotationView *getRouteAnnotationView_viewForAnnotation(MapView *mapView,
                                                             const std::shared_ptr<RouteAnnotation> &annotation);
    static QString getMyBundlePath1(const QString &fileName);
    void setFromPlaceButtonPressed();
    void setToPlaceButtonPressed();

    // --- rows and popups ---
    void toggleFromPlaceSerachView();
    void toggleToPlaceSerachView();
    void didTapAppointDate();
    void settingButtonPressed();
    void cancelButtonPressed();
    bool textFieldShouldReturn(QLineEdit *textField);
    void textFieldDidEndEditing(QLineEdit *textField);

    // --- callbacks ---
    int tableView_numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *tableView_cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    int tableView_heightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    void tableView_didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    void onGetPoiResult(PoiSearch *searcher, const PoiResult &result, SearchErrorCode error) override;
    void onGetDrivingRouteResult(RouteSearch *searcher, const DrivingRouteResult &result,
                                 SearchErrorCode error) override;
    void onGetReverseGeoCodeResult(GeoCodeSearch *searcher, const ReverseGeoCodeResult &result,
                                   SearchErrorCode error) override;
    AnnotationView *mapView_viewForAnnotation(MapView *mapView,
                                              const std::shared_ptr<PointAnnotation> &annotation) override;
    std::shared_ptr<OverlayView> mapView_viewForOverlay(MapView *mapView,
                                                       const std::shared_ptr<Overlay> &overlay) override;
    void mapView_onClickedMapBlank(MapView *mapView, const QGeoCoordinate &coordinate) override;
    void mapView_onClickedMapPoi(MapView *mapView, const MapPoi &poi) override;
    void mapView_regionWillChangeAnimated(MapView *mapView, bool animated) override;
    void didSelectTime_formatDate(const QDateTime &date, const QString &formatDate) override;
    void didCancel() override;

signals:
    // A route answer has been drawn (or has failed); `distance` holds its outcome.
    void routeAnswered();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void initialize();
    QWidget *placeFromCellView(int index);
    QWidget *placeToCellView(int index);
    QWidget *priceCellView(int index);
    QWidget *appointCellView(int index);
    void addLineView(int index);
    QWidget *buildPlaceRow(int index, const QString &icon, const QString &text, const QString &editName,
                           QLineEdit **field, QPushButton **editButton);
    QWidget *buildSerachPopupView();
    QWidget *buildBubbleView();
    void observePlace(PoinfoModel *place);
    void placeChanged(PoinfoModel *place);
    void openEditPopup(bool fromStart);
    void pickPlace(const PoinfoModel &place);
    void choosePlaceOnMap(bool start);
    void replaceMarker(bool start, std::shared_ptr<PointAnnotation> marker);
    void layoutParts();

    int m_type = -1;
    bool m_isToggleByFrom = false;
    bool m_isEditByFromButton = false;
    bool m_isLocationAtPo = false;
    bool m_isClickFromButton = false;
    bool m_isBaiduMapCanClick = false;

    PoinfoModel *m_fromPoinfoModel = nullptr;
    PoinfoModel *m_toPoinfoModel = nullptr;
    QGeoCoordinate m_fromCoordinate{0, 0};
    QGeoCoordinate m_toCoordinate{0, 0};
    QString m_distance;
    QString m_prices;
    QDateTime m_appointDate;
    QPointer<ViewController> m_parentController;

    MapView *m_bmkMapView = nullptr;
    int m_mapRow = 0;
    RouteSearch *m_routeSearch = nullptr;
    PoiSearch *m_poiSearch = nullptr;
    GeoCodeSearch *m_geocodesearch = nullptr;
    QWidget *m_bubbleView = nullptr;

    QWidget *m_placeFromCellView = nullptr;
    QLineEdit *m_fromTexFied = nullptr;
    QPushButton *m_fromEditButton = nullptr;
    QWidget *m_placeToCellView = nullptr;
    QLineEdit *m_toTextFied = nullptr;
    QPushButton *m_toEditButton = nullptr;
    QWidget *m_priceCellView = nullptr;
    QLineEdit *m_priceTextField = nullptr;
    QWidget *m_appointCellView = nullptr;
    QLabel *m_appointDateLabel = nullptr;
    QList<QWidget *> m_lineViews;

    QPointer<QWidget> m_serachPopupView;
    TableView *m_serachTableView = nullptr;
    QWidget *m_searchBarView = nullptr;
    QLineEdit *m_serachTextField = nullptr;
    QPointer<QWidget> m_editPopupView;
    QLineEdit *m_placeNameTextField = nullptr;
    QPushButton *m_settingButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    QPointer<TTDatepickerView> m_ttDatepickerView;
    QList<EditingEndWatcher *> m_editingWatchers;

    std::shared_ptr<PointAnnotation> m_fromPointAnnotation;
    std::shared_ptr<PointAnnotation> m_toPointAnnotation;
    QGeoCoordinate m_clickedCoordinate;
    MapPoi m_clickedMapPoi;
    QList<PoinfoModel *> m_poiInfoArray;

    // Each answer is matched to the request that asked for it.
    QHash<SearchRequestId, bool> m_geocodeRequests; // request -> fills the start place
    SearchRequestId m_routeRequest = 0;
    SearchRequestId m_poiRequest = 0;
};
