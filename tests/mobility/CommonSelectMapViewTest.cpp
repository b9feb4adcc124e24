/*
 * Drives CommonSelectMapView through SelectMapScreen, which opens the view in a given map mode and
 * supplies helpers for tapping, pressing the bubble, typing, waiting for a route and taking
 * snapshots. Parameterised suites check the rows and map frame each mode builds, and that a fitted
 * route keeps every shown marker inside the map. Plain tests follow place picking, search, route
 * drawing, address answers, price, rename and departure time. Routes are planned over a MapDataset
 * that is shared by default and can be swapped per view, and both routes and addresses answer
 * later, so tests wait with qWaitFor or a queued marker before they check.
 */
#include "SelectMapScreen.h"
#include "support/NamedCases.h"

#include "core/ui/TTDatepickerView.h"
#include "platform/map/DrivingRoutePlanner.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/View.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>

namespace {

using V = CommonSelectMapView;

const QGeoCoordinate kCompany(31.2035, 121.5907);
const QGeoCoordinate kSquare(31.232254, 121.475164);

// One mode's expected layout. mapTop is the map's top edge in the view, and -1 means no map at
// all. rowTexts holds the from and to texts, the price placeholder and the date label, in that
// order, for whichever rows exist.
struct ModeCase
{
    const char *name;
    int mode;
    int mapTop;
    QStringList rowTexts;
};

// Lets gtest print a case by its name rather than by its bytes.
void PrintTo(const ModeCase &c, std::ostream *out)
{
    *out << c.name;
}

class SelectMapModes : public SelectMapScreen, public ::testing::WithParamInterface<ModeCase>
{};

// Cells tag their labels; 301 holds the place name and 302 the address, as the search tests read
// them.
QLabel *cellLabel(TableViewCell *cell, int tag)
{
    return static_cast<QLabel *>(View::viewWithTag(cell, tag));
}

class SelectMapView : public SelectMapScreen
{};

} // namespace

TEST_P(SelectMapModes, ShowItsRowsAboveTheMap)
{
    open(GetParam().mode);
    QStringList texts;
    for (QLineEdit *field : {view->fromTextField(), view->toTextField()})
        if (field)
            texts << field->text();
    if (view->priceTextField())
        texts << view->priceTextField()->placeholderText();
    if (view->appointDateLabel())
        texts << view->appointDateLabel()->text();
    EXPECT_EQ(texts, GetParam().rowTexts);
    // An unknown mode (5 here) builds no map, so only the rows are checked.
    if (GetParam().mapTop < 0) {
        EXPECT_EQ(view->bmkMapView(), nullptr);
        return;
    }
    ASSERT_NE(view->bmkMapView(), nullptr);
    // The map fills the view below its top edge, e.g. for CallNow from y=150 down to the bottom,
    // at the view's full width.
    EXPECT_EQ(view->bmkMapView()->geometry(),
              QRect(0, GetParam().mapTop, view->width(), view->height() - GetParam().mapTop));
    EXPECT_EQ(view->bmkMapView()->zoomLevel(), 18.0f);
    // Only the Appoint mode has a date picker.
    EXPECT_EQ(view->datepickerView() != nullptr, GetParam().mode == V::MapTypeAppoint);
    EXPECT_TRUE(view->isBaiduMapCanClick());
    EXPECT_TRUE(view->distance().isNull());
    if (view->fromEditButton()) {
        EXPECT_FALSE(view->fromEditButton()->isVisible());
    }
    snapshot(QStringLiteral("mode-") + GetParam().name);
}

// Rows grow by mode: CarpoolRoute has from and to with the map at 100, CallNow adds price with the
// map at 150, and Appoint adds the time with the map at 200. RouteDisplay has no rows and its map
// starts at 0.
INSTANTIATE_TEST_SUITE_P(
    Modes, SelectMapModes,
    ::testing::Values(
        ModeCase{"CarpoolRoute", V::MapTypeCarpoolRoute, 100, {"从哪出发", "到哪去"}},
        ModeCase{"CallNow", V::MapTypeCallNow, 150, {"从哪出发", "到哪去", "请输入价格（可不填）"}},
        ModeCase{"Appoint", V::MapTypeAppoint, 200, {"从哪出发", "到哪去", "请输入价格（可不填）", "什么时候出发"}},
        ModeCase{"RouteDisplay", V::MapTypeRouteDisplay, 0, {}},
        ModeCase{"Boarding", V::MapTypeBoarding, 50, {"从哪上车"}}, ModeCase{"Unknown", 5, -1, {}}),
    NamedCases::ByName());

TEST_F(SelectMapView, TapsOnTheMapChooseBothPlacesAndTheRouteIsDrawn)
{
    open(V::MapTypeCallNow);
    view->bmkMapView()->setZoomLevel(14);
    view->bmkMapView()->setCenterCoordinate(kCompany);

    // The first tap opens the bubble. Choosing the start hides the bubble and sets the coordinate
    // at once, while the name is filled only when the reverse geocode answers.
    tapMapAt(QPoint(60, 200));
    ASSERT_TRUE(view->bubbleView()->isVisible());
    pressBubble("设置起点");
    EXPECT_FALSE(view->bubbleView()->isVisible());
    EXPECT_NE(view->fromCoordinate(), QGeoCoordinate(0, 0));
    EXPECT_TRUE(view->fromPoinfoModel()->name().isEmpty()); // the address comes later
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->fromPoinfoModel()->name().isEmpty(); }, 2000));
    EXPECT_TRUE(view->fromPoinfoModel()->name().startsWith("上海市浦东新区"));
    EXPECT_EQ(view->fromTextField()->text(), view->fromPoinfoModel()->name());
    EXPECT_TRUE(view->fromEditButton()->isVisible());
    EXPECT_EQ(markerTypes(), QList<int>({RouteAnnotation::Start}));

    tapMapAt(QPoint(260, 120));
    pressBubble("设置终点");
    // With both ends set the route is planned; its markers come in start, end, step order, and the
    // single overlay is the route polyline.
    ASSERT_TRUE(waitForRoute());
    EXPECT_GT(view->distance().toInt(), 500);
    EXPECT_EQ(markerTypes(), QList<int>({RouteAnnotation::Start, RouteAnnotation::End, RouteAnnotation::Step}));
    ASSERT_EQ(view->bmkMapView()->overlays().size(), 1);
    // The whole line is in view after fitting.
    const auto line = std::dynamic_pointer_cast<Polyline>(view->bmkMapView()->overlays().first());
    const MapRect shown = view->bmkMapView()->visibleMapRect();
    // Every point of the polyline must lie within the visible map rectangle, edges included.
    for (int i = 0; i < line->pointCount(); ++i) {
        EXPECT_GE(line->points()[i].x, shown.origin.x);
        EXPECT_LE(line->points()[i].x, shown.origin.x + shown.size.width);
        EXPECT_GE(line->points()[i].y, shown.origin.y);
        EXPECT_LE(line->points()[i].y, shown.origin.y + shown.size.height);
    }
    snapshot("route-drawn");
}

TEST_F(SelectMapView, ATapOnAPlaceNameMakesItTheEndAsItIs)
{
    open(V::MapTypeCarpoolRoute);
    MapView *map = view->bmkMapView();
    map->setZoomLevel(16);
    map->setCenterCoordinate(kSquare);
    map->grab();
    const QPointF dot = map->convertCoordinate_toPointToView(kSquare, map);
    // The tap lands 24 pixels right of the square's own point, on the place's name. The bubble
    // then offers that named place, whose coordinate and name are taken as they are.
    tapMapAt((dot + QPointF(24, 0)).toPoint());
    ASSERT_TRUE(view->bubbleView()->isVisible());
    snapshot("bubble");
    pressBubble("设置终点");
    EXPECT_EQ(view->toCoordinate(), kSquare);
    EXPECT_EQ(view->toPoinfoModel()->name(), "人民广场");
    EXPECT_EQ(view->toPoinfoModel()->latitude(), kSquare.latitude());
    EXPECT_EQ(view->toTextField()->text(), "人民广场");
    EXPECT_EQ(markerTypes(), QList<int>({RouteAnnotation::End}));
    EXPECT_TRUE(view->distance().isNull()); // no start yet, no route
}

TEST_F(SelectMapView, SearchFindsPlacesByKeywordAndAPickSetsThePlace)
{
    open(V::MapTypeCarpoolRoute);
    UiTest::tap(root(), inRoot(view->placeFromCellView(), QPoint(100, 25)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->serachPopupView()->isVisible(); }, 2000));
    TableView *list = view->serachTableView();
    // The list opens with one row for the current position, followed by the user's default places.
    EXPECT_EQ(list->numberOfRowsInSection(0), 1 + int(UserInfoCache::shareApi()->defaultPois().size()));

    view->serachTextField()->setFocus();
    typeText(view->serachTextField(), "人民广场");
    QTest::keyClick(view->serachTextField(), Qt::Key_Return);
    // The wait ends only when the first entry has addrType 1, as the search results do here.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !view->poiInfoArray().isEmpty() && view->poiInfoArray()[0]->addrType() == 1; }, 2000));
    EXPECT_EQ(view->poiInfoArray()[0]->name(), "人民广场");
    // Row 1 of section 0 is the first result, since row 0 is the current position.
    TableViewCell *first = list->cellForRowAtIndexPath({0, 1});
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cellLabel(first, 301)->text(), "人民广场");
    EXPECT_EQ(cellLabel(first, 302)->text(), "上海市黄浦区人民大道200号");
    snapshot("search-results");

    // The search was opened from placeFromCellView, so the pick fills the start side. It places
    // one marker and draws no route while there is no end.
    view->tableView_didSelectRowAtIndexPath(list, {0, 1});
    EXPECT_EQ(view->fromPoinfoModel()->name(), "人民广场");
    EXPECT_EQ(view->fromCoordinate(), kSquare);
    EXPECT_NE(view->fromPointAnnotation(), nullptr);
    EXPECT_EQ(view->bmkMapView()->annotations().size(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !view->serachPopupView()->isVisible(); }, 2000));
    EXPECT_TRUE(view->distance().isNull());
}

TEST_F(SelectMapView, CurrentPositionOffersTheFixAndItsAddress)
{
    open(V::MapTypeCarpoolRoute);
    UserInfoCache::shareApi()->setCurrentLocation(QGeoPositionInfo(kCompany, QDateTime::currentDateTimeUtc()));
    UserInfoCache::shareApi()->setAddress("上海市浦东新区碧波路690号");
    TableView *list = view->serachTableView();
    // The cache is filled after open, so the list is reloaded to show the new address in row 0.
    view->toggleToPlaceSerachView();
    list->reloadData();
    TableViewCell *row0 = list->cellForRowAtIndexPath({0, 0});
    ASSERT_NE(row0, nullptr);
    EXPECT_EQ(cellLabel(row0, 301)->text(), "当前位置");
    EXPECT_EQ(cellLabel(row0, 302)->text(), "上海市浦东新区碧波路690号");
    view->tableView_didSelectRowAtIndexPath(list, {0, 0});
    EXPECT_EQ(view->toCoordinate(), kCompany);
    EXPECT_EQ(view->toPoinfoModel()->name(), "上海市浦东新区碧波路690号");
    // The current position becomes the end, named by its cached address, with addrType 0.
    EXPECT_EQ(view->toPoinfoModel()->addrType(), 0);
}

TEST_F(SelectMapView, DistanceIsClearedWhenANewRouteIsAskedAndWhenItFails)
{
    open(V::MapTypeCallNow);
    view->setFromCoordinate(kCompany);
    view->setToCoordinate(kSquare);
    view->serachDriverPath();
    ASSERT_TRUE(waitForRoute());
    const QString first = view->distance();

    view->setToCoordinate(QGeoCoordinate(31.1942, 121.3203));
    view->serachDriverPath();
    // The distance is cleared when the new request is made, not when its answer comes.
    EXPECT_TRUE(view->distance().isEmpty()); // asked: the old length is gone at once
    ASSERT_TRUE(waitForRoute());
    EXPECT_NE(view->distance(), first);

    // An empty dataset yields no route; the failed answer clears the distance, the markers and the
    // overlay.
    const MapDataset noData;
    view->routeSearch()->setDataset(&noData);
    QSignalSpy answered(view, &CommonSelectMapView::routeAnswered);
    view->serachDriverPath();
    ASSERT_TRUE(answered.wait(2000));
    EXPECT_TRUE(view->distance().isEmpty());
    EXPECT_TRUE(view->bmkMapView()->annotations().isEmpty());
    EXPECT_TRUE(view->bmkMapView()->overlays().isEmpty());
}

TEST_F(SelectMapView, AOneStepRouteGetsBothItsMarkers)
{
    open(V::MapTypeRouteDisplay, false);
    // Two points on 世纪大道 with no turn between them.
    view->setFromCoordinate(QGeoCoordinate(31.2382, 121.5021));
    view->setToCoordinate(QGeoCoordinate(31.2332, 121.5155));
    // With map clicks switched off, a later tap opens no bubble.
    view->setIsBaiduMapCanClick(false);
    view->serachDriverPath();
    ASSERT_TRUE(waitForRoute());
    int steps = 0;
    for (const auto &a : view->bmkMapView()->annotations())
        steps += std::dynamic_pointer_cast<RouteAnnotation>(a)->type == RouteAnnotation::Step;
    // A route with no turn still gets exactly one step marker, besides its start and end.
    ASSERT_EQ(steps, 1);
    EXPECT_EQ(markerTypes(), QList<int>({RouteAnnotation::Start, RouteAnnotation::End, RouteAnnotation::Step}));
    const MapRect shown = view->bmkMapView()->visibleMapRect();
    EXPECT_GT(shown.size.width, 0);
    EXPECT_GT(shown.size.height, 0);

    tapMapAt(QPoint(100, 100));
    EXPECT_FALSE(view->bubbleView() && view->bubbleView()->isVisible());
    snapshot("route-display");
}

namespace {

// Routes that run north to south, south to north, and across in both directions test every edge of
// a short and of a full-height map.
struct FitCase
{
    const char *name;
    int mode;
    int viewHeight; // 0: the screen's
    QGeoCoordinate from;
    QGeoCoordinate to;
};

void PrintTo(const FitCase &c, std::ostream *out)
{
    *out << c.name;
}

class RouteFitting : public SelectMapScreen, public ::testing::WithParamInterface<FitCase>
{};

// 五角场 lies north of 上海南站, 虹桥火车站 west of 浦东国际机场.
const QGeoCoordinate kNorth(31.299906, 121.514374);
const QGeoCoordinate kSouth(31.1540, 121.4300);
const QGeoCoordinate kWest(31.194197, 121.320217);
const QGeoCoordinate kEast(31.143378, 121.805214);

} // namespace

TEST_P(RouteFitting, KeepsEveryMarkerWholeInsideTheMap)
{
    open(GetParam().mode, GetParam().mode != V::MapTypeRouteDisplay);
    if (GetParam().viewHeight > 0)
        view->resize(view->width(), GetParam().viewHeight);
    view->setFromCoordinate(GetParam().from);
    view->setToCoordinate(GetParam().to);
    view->serachDriverPath();
    ASSERT_TRUE(waitForRoute());
    MapView *map = view->bmkMapView();
    int whole = 0;
    for (const auto &a : map->annotations()) {
        const AnnotationView *marker = map->viewForAnnotation(a);
        ASSERT_NE(marker, nullptr);
        // Markers hidden to avoid crowding are skipped; every shown one must lie wholly inside the
        // map's rectangle.
        if (marker->isHidden())
            continue;
        EXPECT_TRUE(map->rect().contains(marker->geometry()))
            << a->title.toStdString() << " at (" << marker->x() << ", " << marker->y() << ") in a map of "
            << map->width() << "x" << map->height();
        ++whole;
    }
    // At least two shown markers, such as start and end, must remain.
    EXPECT_GE(whole, 2);
}

// The carpool detail's map is 216 high.
INSTANTIATE_TEST_SUITE_P(
    Routes, RouteFitting,
    ::testing::Values(FitCase{"StartAtTheTopOfTheCarpoolDetail", V::MapTypeRouteDisplay, 216, kNorth, kSouth},
                      FitCase{"EndAtTheTopOfTheCarpoolDetail", V::MapTypeRouteDisplay, 216, kSouth, kNorth},
                      FitCase{"AcrossTheCarpoolDetail", V::MapTypeRouteDisplay, 216, kWest, kEast},
                      FitCase{"StartAtTheTopOfTheCallCarPlaces", V::MapTypeCallNow, 0, kNorth, kSouth},
                      FitCase{"AcrossTheCallCarPlaces", V::MapTypeCallNow, 0, kEast, kWest}),
    NamedCases::ByName());

TEST_F(SelectMapView, StepMarkersTurnWithTheirDirection)
{
    open(V::MapTypeRouteDisplay, false);
    view->setFromCoordinate(kCompany);
    view->setToCoordinate(kSquare);
    view->serachDriverPath();
    ASSERT_TRUE(waitForRoute());
    for (const auto &a : view->bmkMapView()->annotations()) {
        const auto marker = std::dynamic_pointer_cast<RouteAnnotation>(a);
        if (marker->type == RouteAnnotation::Step) {
            // Step headings are multiples of 30 degrees, and each step carries a title.
            EXPECT_EQ(marker->degree % 30, 0);
            EXPECT_FALSE(marker->title.isEmpty());
        }
        EXPECT_NE(view->bmkMapView()->viewForAnnotation(a), nullptr);
        EXPECT_FALSE(view->bmkMapView()->viewForAnnotation(a)->image().isNull());
    }
}

TEST_F(SelectMapView, StepArrowsKeepApartAndMoreShowAsTheMapZoomsIn)
{
    // Five short streets of 80 m east, a road of some 3 km to the north-east, then three short
    // streets east again: a route whose steps crowd together at each end once all of it is in
    // view.
    std::vector<QGeoCoordinate> nodes;
    std::vector<MapDataset::Road> roads;
    QGeoCoordinate at(31.2000, 121.5000);
    // Each call adds one node at the given distance and bearing from the last, and a street
    // joining the two. The first call also adds the start node, so the nine streets here give ten
    // nodes.
    auto street = [&](const QString &name, double metres, double bearing) {
        if (nodes.empty())
            nodes.push_back(at);
        at = at.atDistanceAndAzimuth(metres, bearing);
        nodes.push_back(at);
        const int last = int(nodes.size()) - 1;
        roads.push_back({MapDataset::RoadClass::Street, name, {last - 1, last}});
    };
    for (int i = 1; i <= 5; ++i)
        street(QStringLiteral("西%1路").arg(i), 80, 90);
    street(QStringLiteral("长路"), 3000, 45);
    for (int i = 1; i <= 3; ++i)
        street(QStringLiteral("东%1路").arg(i), 80, 90);
    const MapDataset streets = MapDataset::fromParts(nodes, roads);

    open(V::MapTypeRouteDisplay, false);
    view->routeSearch()->setDataset(&streets);
    view->setFromCoordinate(nodes.front());
    view->setToCoordinate(nodes.back());
    view->serachDriverPath();
    ASSERT_TRUE(waitForRoute());
    MapView *map = view->bmkMapView();
    int steps = 0;
    // Counts every step marker into steps and returns the view positions of the shown ones.
    auto shownArrows = [&] {
        steps = 0;
        QList<QPointF> points;
        for (const auto &a : map->annotations()) {
            if (std::dynamic_pointer_cast<RouteAnnotation>(a)->type != RouteAnnotation::Step)
                continue;
            ++steps;
            if (!map->viewForAnnotation(a)->isHidden())
                points << map->convertCoordinate_toPointToView(a->coordinate, map);
        }
        return points;
    };
    // Any two shown arrows closer than 24 pixels count as a clash.
    auto keptApart = [](const QList<QPointF> &arrows) {
        for (int i = 0; i < arrows.size(); ++i)
            for (int j = i + 1; j < arrows.size(); ++j)
                if (QLineF(arrows[i], arrows[j]).length() < 24)
                    return false;
        return true;
    };
    const QList<QPointF> fitted = shownArrows();
    // Nine streets give nine steps; with the whole route fitted, some arrows are hidden to keep
    // the rest apart.
    EXPECT_EQ(steps, 9);
    EXPECT_TRUE(keptApart(fitted));
    EXPECT_LT(fitted.size(), steps);

    // Two zoom levels in, at the start, the crowded streets spread out, so more arrows show and
    // they are still kept apart.
    map->setCenterCoordinate(nodes.front());
    map->setZoomLevel(map->zoomLevel() + 2);
    const QList<QPointF> closer = shownArrows();
    EXPECT_TRUE(keptApart(closer));
    EXPECT_GT(closer.size(), fitted.size());
}

TEST_F(SelectMapView, OnlyTheLatestRouteAnswerIsDrawn)
{
    open(V::MapTypeCarpoolRoute);
    QSignalSpy answered(view, &CommonSelectMapView::routeAnswered);
    view->setFromCoordinate(kCompany);
    view->setToCoordinate(kSquare);
    // The first request is replaced before its answer can arrive; only one answer is signalled,
    // and the distance shown is the second route's.
    view->serachDriverPath();
    const QGeoCoordinate station(31.1942, 121.3203);
    view->setToCoordinate(station);
    view->serachDriverPath();
    ASSERT_TRUE(waitForRoute());
    // The queued marker gives any late first answer time to be delivered before the count.
    bool marker = false;
    QMetaObject::invokeMethod(
        qApp, [&] { marker = true; }, Qt::QueuedConnection);
    (void)QTest::qWaitFor([&] { return marker; }, 2000);
    EXPECT_EQ(answered.count(), 1);
    DrivingRouteLine line;
    // Plans the same route directly to get the expected length.
    DrivingRoutePlanner(MapDataset::shared()).plan(kCompany, station, &line);
    EXPECT_EQ(view->distance(), QString::number(line.distance));
}

TEST_F(SelectMapView, EachAddressAnswerFillsTheSideThatAskedForIt)
{
    open(V::MapTypeCarpoolRoute);
    view->bmkMapView()->setZoomLevel(15);
    view->bmkMapView()->setCenterCoordinate(kCompany);
    tapMapAt(QPoint(60, 150));
    pressBubble("设置起点");
    tapMapAt(QPoint(250, 250));
    pressBubble("设置终点"); // before the start's answer has come
    // Both reverse geocodes are in flight at once. Each answer must land on its own side: the
    // start, tapped further left, keeps the smaller longitude.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->toPoinfoModel()->name().isEmpty(); }, 2000));
    EXPECT_FALSE(view->fromPoinfoModel()->name().isEmpty());
    EXPECT_NEAR(view->fromPoinfoModel()->longitude(), view->fromCoordinate().longitude(), 1e-9);
    EXPECT_NEAR(view->toPoinfoModel()->longitude(), view->toCoordinate().longitude(), 1e-9);
    EXPECT_LT(view->fromPoinfoModel()->longitude(), view->toPoinfoModel()->longitude());
}

TEST_F(SelectMapView, AnswersForAViewThatHasGoneAreDropped)
{
    open(V::MapTypeCarpoolRoute);
    view->setFromCoordinate(kCompany);
    view->setToCoordinate(kSquare);
    view->setAddress(kCompany);
    view->serachDriverPath();
    // The view is deleted while its route and address requests are still pending; the queued
    // marker lets their answers arrive, and they must not touch the deleted view.
    view->releaseDelegate();
    delete view;
    view = nullptr;
    bool marker = false;
    QMetaObject::invokeMethod(
        qApp, [&] { marker = true; }, Qt::QueuedConnection);
    EXPECT_TRUE(QTest::qWaitFor([&] { return marker; }, 2000));
}

TEST_F(SelectMapView, ThePriceIsCommittedWhenTheOwnersButtonIsPressed)
{
    open(V::MapTypeCallNow);
    QLineEdit *price = view->priceTextField();
    EXPECT_TRUE(view->prices().isEmpty());
    EXPECT_FALSE(view->prices().isNull());
    price->setFocus();
    QTest::keyClicks(price, "35");
    EXPECT_EQ(view->prices(), ""); // still being typed
    // Tapping the owner's confirm button ends the editing and commits what was typed.
    UiTest::tap(root(), inRoot(confirm, confirm->rect().center()));
    EXPECT_EQ(view->prices(), "35");

    price->setFocus();
    price->clear();
    QTest::keyClicks(price, "40");
    QTest::keyClick(price, Qt::Key_Return);
    EXPECT_EQ(view->prices(), "40");

    // Resigning without a change still ends the editing, as does an owner's endEditing.
    price->setFocus();
    UiTest::tap(root(), inRoot(confirm, confirm->rect().center()));
    EXPECT_EQ(view->prices(), "40");
    QTest::keyClicks(price, "5");
    view->endEditing();
    // The field held "40" and had "5" typed after it, so endEditing commits "405".
    EXPECT_EQ(view->prices(), "405");
}

TEST_F(SelectMapView, RenamingChangesOnlyTheName)
{
    open(V::MapTypeCarpoolRoute);
    view->setFromCoordinate(kCompany);
    PoinfoModel place;
    place.setName("张江高科");
    place.setLatitude(kCompany.latitude());
    place.setLongitude(kCompany.longitude());
    // Type 1 fills the start side and shows its edit button.
    view->setPoinfModel_type(place, 1);
    ASSERT_TRUE(view->fromEditButton()->isVisible());
    UiTest::tap(root(), inRoot(view->fromEditButton(), view->fromEditButton()->rect().center()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->editPopupView()->isVisible(); }, 2000));
    EXPECT_EQ(view->placeNameTextField()->text(), "张江高科");
    view->placeNameTextField()->setText("公司");
    snapshot("rename");
    // Confirming the rename changes only the field text; the coordinate and the model's latitude
    // stay as they were.
    UiTest::tap(root(), inRoot(view->settingButton(), view->settingButton()->rect().center()));
    EXPECT_EQ(view->fromTextField()->text(), "公司");
    EXPECT_EQ(view->fromCoordinate(), kCompany);
    EXPECT_EQ(view->fromPoinfoModel()->latitude(), kCompany.latitude());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !view->editPopupView()->isVisible(); }, 2000));
}

// The parent screen is held weakly: once it has gone, an edit button opens nothing.
TEST_F(SelectMapView, AParentScreenThatHasGoneIsLetGo)
{
    open(V::MapTypeCarpoolRoute);
    ASSERT_EQ(view->parentController(), screen);
    auto *other = new CommonViewController;
    // Deleting the newly set parent clears the view's reference to it.
    view->setParentController(other);
    delete other;
    EXPECT_EQ(view->parentController(), nullptr);

    PoinfoModel place;
    place.setName("张江高科");
    view->setPoinfModel_type(place, 1);
    ASSERT_TRUE(view->fromEditButton()->isVisible());
    const auto tapEdit = [&] {
        UiTest::tap(root(), inRoot(view->fromEditButton(), view->fromEditButton()->rect().center()));
    };
    tapEdit();
    EXPECT_FALSE(view->editPopupView()->isVisible());
    // With a parent again, the same tap opens it.
    view->setParentController(screen);
    tapEdit();
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->editPopupView()->isVisible(); }, 2000));
}

TEST_F(SelectMapView, TheDepartureTimeIsTakenOnConfirmAndKeptOnCancel)
{
    open(V::MapTypeAppoint);
    EXPECT_FALSE(view->appointDate().isValid());
    UiTest::tap(root(), inRoot(view->appointCellView(), QPoint(150, 25)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->datepickerView()->isVisible(); }, 2000));
    // A fixed date and time, so the label's text can be compared exactly.
    const QDateTime picked(QDate(2026, 12, 15), QTime(8, 30));
    view->datepickerView()->datePicker()->setDate(picked);
    snapshot("departure-time");
    view->datepickerView()->confirmButtonPress();
    EXPECT_EQ(view->appointDate(), picked);
    EXPECT_EQ(view->appointDateLabel()->text(), "2026-12-15 08:30");

    // Reopening the picker and then cancelling leaves the confirmed time and its label unchanged.
    view->didTapAppointDate();
    view->datepickerView()->cancelButtonPress();
    EXPECT_EQ(view->appointDate(), picked);
    EXPECT_EQ(view->appointDateLabel()->text(), "2026-12-15 08:30");
}
