/*
 * Drives MapView over MapFixture's small graph through clicks, drags, wheel events and setters,
 * and records what the view tells its delegate. Each fixture test starts from a shown 320×400 view
 * with the recording Delegate set. Tests clear the recorded events after their own setup calls, so
 * only the gesture under test is counted. Later tests swap in delegates that supply annotation
 * views, to check reuse, placement and hiding by spacing. The last tests check how the drawn
 * picture follows centre, zoom and pixel ratio.
 */
#include "MapFixture.h"

#include "support/UiTest.h"

#include "platform/map/MapView.h"

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Records each callback by name in call order, keeping the last blank coordinate and the last poi.
struct Delegate : MapViewDelegate
{
    QStringList events;
    QGeoCoordinate blank;
    MapPoi poi;
    void mapView_onClickedMapBlank(MapView *, const QGeoCoordinate &c) override
    {
        events << "blank";
        blank = c;
    }
    void mapView_onClickedMapPoi(MapView *, const MapPoi &p) override
    {
        events << "poi";
        poi = p;
    }
    void mapView_regionWillChangeAnimated(MapView *, bool) override { events << "will change"; }
    void mapView_regionDidChangeAnimated(MapView *, bool) override { events << "did change"; }
};

class MapViewTest : public UiTest::InstantAnimations
{
protected:
    void SetUp() override
    {
        InstantAnimations::SetUp();
        map.resize(320, 400);
        map.show();
        map.setDelegate(&delegate);
    }
    // Declared before map so it is built first: map is constructed from it.
    const MapDataset fixture = MapFixture::dataset();
    MapView map{fixture};
    Delegate delegate;
};

} // namespace

// (160, 200) is the middle of the 320×400 view, so the tapped coordinate is the centre D, within
// 1e-5°.
TEST_F(MapViewTest, ATapOnABlankSpotGivesItsCoordinate)
{
    map.setZoomLevel(15);
    map.setCenterCoordinate(MapFixture::at(MapFixture::D));
    delegate.events.clear();
    QTest::mouseClick(&map, Qt::LeftButton, Qt::NoModifier, QPoint(160, 200));
    EXPECT_EQ(delegate.events, QStringList({"blank"}));
    EXPECT_NEAR(delegate.blank.latitude(), 31.2150, 1e-5);
    EXPECT_NEAR(delegate.blank.longitude(), 121.5000, 1e-5);
}

TEST_F(MapViewTest, ATapOnAPlaceNameGivesThePlace)
{
    map.setZoomLevel(15);
    map.setCenterCoordinate(MapFixture::at(MapFixture::B));
    // Painting once lays out the labels that a tap is hit-tested against.
    map.grab(); // lays out the labels
    delegate.events.clear();
    const QPointF dot = map.convertCoordinate_toPointToView(MapFixture::at(MapFixture::B), &map);
    // Twenty pixels right of B's point falls on the label of 南站, the place at B, so the tap
    // reports that place and not a blank spot.
    QTest::mouseClick(&map, Qt::LeftButton, Qt::NoModifier, (dot + QPointF(20, 0)).toPoint());
    EXPECT_EQ(delegate.events, QStringList({"poi"}));
    EXPECT_EQ(delegate.poi.text, "南站");
    EXPECT_EQ(delegate.poi.pt, MapFixture::at(MapFixture::B));
}

TEST_F(MapViewTest, DraggingPansAndTellsTheRegionChanges)
{
    map.setZoomLevel(15);
    const QGeoCoordinate before = map.centerCoordinate();
    delegate.events.clear();
    // Dragging 100 pixels to the left moves the map east, so the centre's longitude grows and its
    // latitude stays. The whole drag yields one will-change and one did-change.
    UiTest::drag(&map, QPoint(200, 200), QPoint(100, 200));
    EXPECT_EQ(delegate.events, QStringList({"will change", "did change"}));
    EXPECT_GT(map.centerCoordinate().longitude(), before.longitude());
    EXPECT_NEAR(map.centerCoordinate().latitude(), before.latitude(), 1e-9);
}

TEST_F(MapViewTest, ZoomStaysWithinThreeAndNineteen)
{
    // Values outside [3, 19] are clamped. One 120-unit wheel notch then zooms in from 3 to exactly
    // 4.
    map.setZoomLevel(25);
    EXPECT_EQ(map.zoomLevel(), 19.0f);
    map.setZoomLevel(1);
    EXPECT_EQ(map.zoomLevel(), 3.0f);
    QWheelEvent wheel(QPointF(160, 200), map.mapToGlobal(QPointF(160, 200)), {}, QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&map, &wheel);
    EXPECT_EQ(map.zoomLevel(), 4.0f);
}

TEST_F(MapViewTest, AVisibleRectangleIsShownWholeEvenWhenGivenUpsideDown)
{
    const MapPoint a = MapGeometry::pointForCoordinate(MapFixture::at(MapFixture::A));
    const MapPoint e = MapGeometry::pointForCoordinate(MapFixture::at(MapFixture::E));
    // Origin at the bottom-left corner with a negative height.
    map.setVisibleMapRect({{a.x, a.y}, {e.x - a.x, e.y - a.y}});
    // The shown rectangle has a positive size and still holds both corners, with one map unit of
    // slack.
    const MapRect shown = map.visibleMapRect();
    EXPECT_GT(shown.size.width, 0);
    EXPECT_GT(shown.size.height, 0);
    for (const MapPoint &p : {a, e}) {
        EXPECT_GE(p.x, shown.origin.x - 1);
        EXPECT_LE(p.x, shown.origin.x + shown.size.width + 1);
        EXPECT_GE(p.y, shown.origin.y - 1);
        EXPECT_LE(p.y, shown.origin.y + shown.size.height + 1);
    }
}

TEST_F(MapViewTest, AnnotationViewsAreReusedByIdentifierAndFollowTheMap)
{
    // Asks the map for a queued "marker" view before making a new one, and counts only the views
    // it makes.
    struct Views : Delegate
    {
        int made = 0;
        AnnotationView *mapView_viewForAnnotation(MapView *map, const std::shared_ptr<PointAnnotation> &) override
        {
            AnnotationView *view = map->dequeueReusableAnnotationViewWithIdentifier("marker");
            if (!view) {
                ++made;
                view = new AnnotationView("marker");
                view->resize(20, 20);
            }
            return view;
        }
    } views;
    map.setDelegate(&views);
    auto first = std::make_shared<PointAnnotation>();
    first->coordinate = MapFixture::at(MapFixture::A);
    map.addAnnotation(first);
    // Removing the annotation returns its view for reuse, so the second annotation gets that view
    // and made stays at 1.
    map.removeAnnotation(first);
    auto second = std::make_shared<PointAnnotation>();
    second->coordinate = MapFixture::at(MapFixture::C);
    map.addAnnotation(second);
    EXPECT_EQ(views.made, 1);
    EXPECT_EQ(map.annotations().size(), 1);
    AnnotationView *view = map.viewForAnnotation(second);
    ASSERT_NE(view, nullptr);
    // True when the view's centre is within one pixel of the annotation's point in the view. It is
    // checked again after recentring, to show that views move with the map.
    const auto centred = [&] {
        const QPointF mid = QRectF(view->geometry()).center();
        const QPointF want = map.convertCoordinate_toPointToView(second->coordinate, &map);
        return std::abs(mid.x() - want.x()) <= 1 && std::abs(mid.y() - want.y()) <= 1;
    };
    EXPECT_TRUE(centred());
    map.setCenterCoordinate(MapFixture::at(MapFixture::E));
    EXPECT_TRUE(centred());
}

TEST_F(MapViewTest, ViewsThatKeepADistanceAreLeftOutWhereTheyWouldPileUp)
{
    // Arrows keep 24 pixels apart; the plain markers under them do not.
    struct Views : Delegate
    {
        // Each view is named by its annotation's title; only arrows ask for 24 pixels of spacing.
        AnnotationView *mapView_viewForAnnotation(MapView *, const std::shared_ptr<PointAnnotation> &a) override
        {
            auto *view = new AnnotationView(a->title);
            view->resize(16, 16);
            if (a->title == "arrow")
                view->setMinimumSpacing(24);
            return view;
        }
    } views;
    map.setDelegate(&views);
    constexpr int kCount = 20;
    // Twenty arrow-and-marker pairs, both members of a pair at one point, spaced 0.0003° apart
    // eastward along 31.2000.
    for (int i = 0; i < kCount; ++i) {
        for (const char *kind : {"arrow", "marker"}) {
            auto annotation = std::make_shared<PointAnnotation>();
            annotation->title = kind;
            annotation->coordinate = QGeoCoordinate(31.2000, 121.5000 + i * 0.0003);
            map.addAnnotation(annotation);
        }
    }
    // kCount / 2 is integer 10, so the centre is 121.5030, the middle of the row.
    map.setCenterCoordinate(QGeoCoordinate(31.2000, 121.5000 + kCount / 2 * 0.0003));

    auto shown = [&](const char *kind) {
        QList<QPointF> points;
        for (const auto &a : map.annotations())
            if (a->title == kind && !map.viewForAnnotation(a)->isHidden())
                points << map.convertCoordinate_toPointToView(a->coordinate, &map);
        return points;
    };
    QList<qsizetype> counts;
    // At each zoom the shown arrows must be at least 24 pixels apart in every pair, while all
    // twenty markers stay shown.
    for (float zoom : {14.0f, 16.0f, 18.0f}) {
        map.setZoomLevel(zoom);
        const QList<QPointF> arrows = shown("arrow");
        for (int i = 0; i < arrows.size(); ++i)
            for (int j = i + 1; j < arrows.size(); ++j)
                EXPECT_GE(QLineF(arrows[i], arrows[j]).length(), 24.0) << "zoom " << zoom;
        EXPECT_EQ(shown("marker").size(), kCount) << "zoom " << zoom;
        counts << arrows.size();
    }
    // The first arrow always shows; zooming in spreads the others apart until all show.
    EXPECT_FALSE(map.viewForAnnotation(map.annotations().first())->isHidden());
    EXPECT_LT(counts[0], counts[1]);
    EXPECT_LT(counts[1], counts[2]);
    EXPECT_EQ(counts[2], kCount);
    map.setZoomLevel(14.0f);
    // Zooming back out gives the same arrow count as before, so hiding is worked out anew at each
    // zoom and is not left over from the closer views.
    EXPECT_EQ(shown("arrow").size(), counts[0]);
}

TEST(MapViewWithoutData, SaysSoInsteadOfDrawingAMap)
{
    // A default-constructed dataset holds no data; the view must report that and still paint.
    const MapDataset empty;
    MapView map(empty);
    map.resize(320, 400);
    EXPECT_FALSE(map.hasData());
    const QImage image = map.grab().toImage();
    EXPECT_FALSE(image.isNull()); // drawn, not crashed; the text is checked by eye in the screen pictures
}

TEST_F(MapViewTest, ItsPictureFollowsWhatItShowsAndThePixelRatioItIsDrawnAt)
{
    const auto painted = [](MapView &view, qreal ratio) {
        // Renders into an image of the view's size times ratio, drawn at that pixel ratio.
        QImage image(view.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        view.render(&image);
        return image;
    };
    // What a map that has drawn nothing before shows at `center`.
    const auto firstPicture = [&](const QGeoCoordinate &center, qreal ratio) {
        // A new view with the same size and zoom, so nothing is kept from an earlier paint.
        MapView fresh(fixture);
        fresh.resize(map.size());
        fresh.setZoomLevel(map.zoomLevel());
        fresh.setCenterCoordinate(center);
        return painted(fresh, ratio);
    };
    map.setZoomLevel(16);
    map.setCenterCoordinate(MapFixture::at(MapFixture::D));
    // The images are compared pixel for pixel.
    EXPECT_EQ(painted(map, 1), firstPicture(MapFixture::at(MapFixture::D), 1));
    // Moved: drawn again, not the picture kept from before.
    map.setCenterCoordinate(MapFixture::at(MapFixture::G));
    EXPECT_EQ(painted(map, 1), firstPicture(MapFixture::at(MapFixture::G), 1));
    // A picture of twice the size is drawn at that size, not the kept one enlarged (孤岛路 alone
    // is in view, too short for its name, whose layout the map keeps from its first size).
    EXPECT_EQ(painted(map, 2), firstPicture(MapFixture::at(MapFixture::G), 2));
}
