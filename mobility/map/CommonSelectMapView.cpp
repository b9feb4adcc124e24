/*
 * Lets the user set a start and an end place on a map, with extra rows for price and an
 * appointment date depending on the map type. setMapType must come first: it creates the place
 * records, search panel, rows and map that the other methods use. A place comes from a search
 * pick, a tapped named place, or a tapped blank spot once its address arrives. Each path stores
 * that side's coordinate, fills the from or to record, and asks for a driving route between the
 * two stored coordinates. The hosting controller reads the records and calls releaseDelegate
 * before the view goes.
 */
#include "mobility/map/CommonSelectMapView.h"

#include "core/ui/UIViewController_TTPopupView.h"
#include "mobility/map/RouteMarkerViews.h"

#include <QLineEdit>

namespace {

const QString kBoardingText = QStringLiteral("从哪上车");

} // namespace

CommonSelectMapView::CommonSelectMapView(QWidget *parent) : QWidget(parent)
{
    // Route answers, tapped-spot addresses, search picks and rename requests are routed to
    // handlers, while the price and appointment date typed in the rows are only stored here.
    connect(m_placeMap, &PlaceMap::routeAnswered, this, &CommonSelectMapView::routeAnswered);
    connect(m_geocoder, &TappedSpotGeocoder::answered, this, &CommonSelectMapView::addressAnswered);
    connect(m_searchList, &PlaceSearchList::placePicked, this, &CommonSelectMapView::pickPlace);
    connect(m_rows, &PlaceRows::renameRequested, m_namePopup, &PlaceNamePopup::openEditPopup);
    connect(m_rows, &PlaceRows::priceEntered, this, [this](const QString &prices) { m_prices = prices; });
    connect(m_rows, &PlaceRows::appointDatePicked, this, [this](const QDateTime &date) { m_appointDate = date; });
}

CommonSelectMapView::CommonSelectMapView(const QRect &frame, QWidget *parent) : CommonSelectMapView(parent)
{
    setGeometry(frame);
    // The price starts empty until a row reports one.
    m_prices = QStringLiteral("");
}

CommonSelectMapView::~CommonSelectMapView()
{
    // The map goes first; then the rows stop following the place records.
    delete m_placeMap;
    // The rows go after the map, and the popups, search list and geocoder go last.
    delete m_rows;
    delete m_namePopup;
    delete m_searchList;
    delete m_geocoder;
}

void CommonSelectMapView::setMapType(int type)
{
    // Each call runs initialize, which creates new place records and rows.
    m_type = type;
    initialize();
}

void CommonSelectMapView::initialize()
{
    m_placeMap->setIsBaiduMapCanClick(true);

    m_placeMap->createRouteSearch();
    m_searchList->createPoiSearch();
    m_geocoder->createGeoCodeSearch();

    // The records are children of this view and live as long as it does.
    m_fromPoinfoModel = new PoinfoModel(this);
    m_toPoinfoModel = new PoinfoModel(this);

    m_namePopup->editPopupView();
    m_searchList->buildSerachPopupView();

    // The rows follow both records, so setting a name or coordinate on either record updates its
    // row.
    m_rows->observePlace(m_fromPoinfoModel);
    m_rows->observePlace(m_toPoinfoModel);

    // A type outside the four known ones still gets records and panels, but no rows and no map
    // setup.
    if (m_type < MapTypeCarpoolRoute || m_type > MapTypeBoarding)
        return;
    int row = 0;
    // Each row is built at the current index with its separator line under it. The count ends as
    // the map's row, so a carpool route puts the map at row 2 and an appointment puts it at row 4.
    const auto addRow = [&](QWidget *(PlaceRows::*builder)(int)) {
        (m_rows->*builder)(row);
        m_rows->addLineView(row);
        ++row;
    };
    switch (m_type) {
    case MapTypeCarpoolRoute:
        addRow(&PlaceRows::placeFromCellView);
        addRow(&PlaceRows::placeToCellView);
        break;
    case MapTypeCallNow:
    case MapTypeAppoint:
        addRow(&PlaceRows::placeFromCellView);
        addRow(&PlaceRows::placeToCellView);
        addRow(&PlaceRows::priceCellView);
        if (m_type == MapTypeAppoint) {
            addRow(&PlaceRows::appointCellView);
            m_rows->createDatepickerView();
        }
        break;
    case MapTypeBoarding:
        addRow(&PlaceRows::placeFromCellView);
        // Boarding has only a start row, which shows the "从哪上车" prompt.
        fromTextField()->setText(kBoardingText);
        break;
    default:
        break;
    }
    // The map sits below the last row, zoomed close, and its callbacks go to the place map.
    MapView *map = bmkMapView(row);
    map->setZoomLevel(18);
    map->setDelegate(m_placeMap);
    cancelMapAccuracyCircleShow();
}

void CommonSelectMapView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_rows->layoutParts();
    m_placeMap->layoutMap();
}

void CommonSelectMapView::setPoinfModel_type(const PoinfoModel &place, int type)
{
    // A non-zero type fills the start, and zero fills the end. Before initialize there is no
    // record and nothing happens.
    PoinfoModel *target = type != 0 ? m_fromPoinfoModel : m_toPoinfoModel;
    if (!target)
        return;
    target->setName(place.name());
    target->setLongitude(place.longitude());
    target->setLatitude(place.latitude());
    target->setAddress(place.address());
}

bool CommonSelectMapView::presentOverParent(QWidget *popup)
{
    // With no parent controller the popup is not shown, and the caller learns this from the false
    // result.
    if (!m_parentController)
        return false;
    UIViewController_TTPopupView::presentPopupView_animationType(m_parentController, popup,
                                                                 UIViewController_TTPopupView::Fade);
    return true;
}

void CommonSelectMapView::dismissOverParent()
{
    if (m_parentController)
        UIViewController_TTPopupView::dismissPopupViewControllerWithanimationType(m_parentController,
                                                                                  UIViewController_TTPopupView::Fade);
}

bool CommonSelectMapView::textFieldShouldReturn(QLineEdit *textField)
{
    // Returning true lets the field finish as the return key asks, after all editing has ended.
    textField->clearFocus();
    endEditing();
    return true;
}

void CommonSelectMapView::endEditing()
{
    m_searchList->endEditing();
    m_rows->endEditing();
}

void CommonSelectMapView::textFieldDidEndEditing(QLineEdit *textField)
{
    m_rows->textFieldDidEndEditing(textField);
    m_searchList->textFieldDidEndEditing(textField);
}

// --- choosing the places ---

// A row picked in the search panel: a plain marker, and the map centres on it.
void CommonSelectMapView::pickPlace(const PoinfoModel *place, bool start)
{
    const QGeoCoordinate coordinate(place->latitude(), place->longitude());
    auto marker = std::make_shared<PointAnnotation>();
    marker->coordinate = coordinate;
    (start ? m_fromCoordinate : m_toCoordinate) = coordinate;
    m_placeMap->replaceMarker(start, marker);
    if (bmkMapView())
        bmkMapView()->setCenterCoordinate(coordinate);
    // 1 selects the start record and 0 the end, matching setPoinfModel_type.
    setPoinfModel_type(*place, start ? 1 : 0);
    m_searchList->dismiss();
    // A route is asked for on every pick, even while the other side is still unset.
    serachDriverPath();
}

void CommonSelectMapView::setFromPlaceButtonPressed()
{
    placeButtonPressed(true);
}

void CommonSelectMapView::setToPlaceButtonPressed()
{
    placeButtonPressed(false);
}

// A named place tapped on the map becomes the start or the end as it is; a blank spot becomes
// it once its address has come.
void CommonSelectMapView::placeButtonPressed(bool start)
{
    closeBubble(true);
    // A tapped named place has its name already, so no address lookup is needed.
    if (m_placeMap->isLocationAtPo()) {
        const MapPoi poi = m_placeMap->clickedMapPoi();
        (start ? m_fromCoordinate : m_toCoordinate) = poi.pt;
        takePlace(start, poi.pt, poi.text);
        serachDriverPath();
        return;
    }
    (start ? m_fromCoordinate : m_toCoordinate) = m_placeMap->clickedCoordinate();
    // Which side is waiting is recorded before the address of the tapped spot is requested.
    m_isClickFromButton = start;
    setAddress(m_placeMap->clickedCoordinate());
}

// A tapped spot's address: the place takes the answer's coordinate, while the side's
// coordinate keeps the tapped one. The route is asked for even when no address came.
void CommonSelectMapView::addressAnswered(bool start, const ReverseGeoCodeResult &result, bool found)
{
    // The route is asked for even when no address was found, and then the record keeps its
    // previous place.
    if (found)
        takePlace(start, result.location, result.address);
    serachDriverPath();
}

void CommonSelectMapView::takePlace(bool start, const QGeoCoordinate &at, const QString &name)
{
    m_placeMap->markPlace(start, at, name);
    PoinfoModel place;
    place.setName(name);
    place.setLatitude(at.latitude());
    place.setLongitude(at.longitude());
    // Map taps carry no separate address, so the record's address is cleared.
    place.setAddress(QStringLiteral(""));
    setPoinfModel_type(place, start ? 1 : 0);
}

void CommonSelectMapView::serachDriverPath()
{
    // The route always runs between the two stored coordinates, whichever way each was chosen.
    m_placeMap->serachDriverPath(m_fromCoordinate, m_toCoordinate);
}

AnnotationView *CommonSelectMapView::getRouteAnnotationView_viewForAnnotation(
    MapView *mapView, const std::shared_ptr<RouteAnnotation> &annotation)
{
    return RouteMarkerViews::getRouteAnnotationView_viewForAnnotation(mapView, annotation);
}

QString CommonSelectMapView::getMyBundlePath1(const QString &fileName)
{
    return RouteMarkerViews::getMyBundlePath1(fileName);
}

void CommonSelectMapView::releaseDelegate()
{
    // Clearing all four delegates stops searches and the map from calling back after this view
    // goes. Each part is checked first because it may not exist.
    if (routeSearch())
        routeSearch()->setDelegate(nullptr);
    if (poiSearch())
        poiSearch()->setDelegate(nullptr);
    if (geocodesearch())
        geocodesearch()->setDelegate(nullptr);
    if (bmkMapView())
        bmkMapView()->setDelegate(nullptr);
}
