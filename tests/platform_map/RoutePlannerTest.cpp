/*
 * Tests DrivingRoutePlanner on MapFixture's graphs and on small hand-built maps, and tests
 * RouteSearch, which hands the same planning to a delegate later. Plans are checked through their
 * step instructions, distances, directions and entry points. Failures are checked through the
 * error code and an empty step list. The formatting helpers distanceText and turnText are checked
 * on their own. The last tests cover request ids, the order of answers, refused requests and
 * answers for a deleted search.
 */
#include "MapFixture.h"
#include "support/NamedCases.h"

#include "platform/map/DrivingRoutePlanner.h"
#include "platform/map/RouteSearch.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct Answers : RouteSearchDelegate
{
    // Every answer in arrival order, together with its error code.
    QList<std::pair<DrivingRouteResult, SearchErrorCode>> heard;
    void onGetDrivingRouteResult(RouteSearch *, const DrivingRouteResult &result, SearchErrorCode error) override
    {
        heard.append({result, error});
    }
};

// The instruction text of each step, in order.
QStringList instructions(const DrivingRouteLine &line)
{
    QStringList texts;
    for (const RouteStep &step : line.steps)
        texts << step.instruction;
    return texts;
}

} // namespace

TEST(DrivingRoutePlanner, TakesTheShorterWayAndNamesEachRoadOnce)
{
    const MapDataset fixture = MapFixture::dataset();
    DrivingRouteLine line;
    ASSERT_EQ(DrivingRoutePlanner(fixture).plan(MapFixture::at(MapFixture::A), MapFixture::at(MapFixture::E), &line),
              SearchErrorCode::NoError);
    // 南路 then 东路 (about 3.0 km) beats 西路 and 北路 (about 3.6 km).
    EXPECT_EQ(instructions(line), QStringList({"沿南路行驶1.9公里，左转进入东路", "沿东路行驶1.1公里，到达终点"}));
    // The total is the sum of both legs: about 1.9 km along 南路 plus 1.1 km along 东路.
    EXPECT_NEAR(line.distance, 3013, 15);
    EXPECT_EQ(line.steps[0].direction, 3); // due east
    EXPECT_EQ(line.steps[1].direction, 0); // due north
    // Each step's entrance is where it joins its road: A for 南路 and C for 东路. 南路's step holds its
    // three points A, B and C.
    EXPECT_EQ(line.steps[0].entrace, MapFixture::at(MapFixture::A));
    EXPECT_EQ(line.steps[1].entrace, MapFixture::at(MapFixture::C));
    EXPECT_EQ(line.steps[0].pointsCount(), 3);
    EXPECT_EQ(line.starting.location, MapFixture::at(MapFixture::A));
    EXPECT_EQ(line.terminal.location, MapFixture::at(MapFixture::E));
}

// A straight street, and an elevated road half as long again that bows north between its ends.
TEST(DrivingRoutePlanner, TakesTheElevatedRoadWhenItIsQuickerThoughLonger)
{
    const QGeoCoordinate west(31.2000, 121.5000), east(31.2000, 121.5200), north(31.2100, 121.5100);
    using R = MapDataset::RoadClass;
    const MapDataset map =
        MapDataset::fromParts({west, east, north}, {{R::Street, "小路", {0, 1}}, {R::Expressway, "高架路", {0, 2, 1}}});
    DrivingRouteLine line;
    ASSERT_EQ(DrivingRoutePlanner(map).plan(west, east, &line), SearchErrorCode::NoError);
    // The planner picks the expressway although its 2930 m exceed the street's roughly 1900 m, so
    // its cost is not length alone. The single step names only 高架路.
    EXPECT_EQ(instructions(line), QStringList({"沿高架路行驶2.9公里，到达终点"}));
    EXPECT_NEAR(line.distance, 2930, 15);
}

TEST(DrivingRoutePlanner, OneRoadIsOneStep)
{
    const MapDataset fixture = MapFixture::dataset();
    DrivingRouteLine line;
    ASSERT_EQ(DrivingRoutePlanner(fixture).plan(MapFixture::at(MapFixture::A), MapFixture::at(MapFixture::C), &line),
              SearchErrorCode::NoError);
    EXPECT_EQ(instructions(line), QStringList({"沿南路行驶1.9公里，到达终点"}));
}

TEST(DrivingRoutePlanner, EndsOffTheRoadJoinTheNearestJunction)
{
    const MapDataset fixture = MapFixture::dataset();
    const QGeoCoordinate besideB(31.1980, 121.5100); // about 220 m south of B
    DrivingRouteLine line;
    ASSERT_EQ(DrivingRoutePlanner(fixture).plan(besideB, MapFixture::at(MapFixture::C), &line),
              SearchErrorCode::NoError);
    // The first step begins at the raw start, not at B. The total counts the roughly 222 m leg to
    // B plus the 951 m from B to C.
    EXPECT_EQ(line.steps.first().entrace, besideB);
    EXPECT_NEAR(line.distance, 222 + 951, 10);
}

// One route expected to fail, together with the error it must return.
struct FailingRoute
{
    const char *name;
    QGeoCoordinate from;
    QGeoCoordinate to;
    SearchErrorCode error;
};

void PrintTo(const FailingRoute &c, std::ostream *out)
{
    *out << c.name;
}

class DrivingRouteFailure : public ::testing::TestWithParam<FailingRoute>
{};

TEST_P(DrivingRouteFailure, AnswersWithAnErrorAndNoPlan)
{
    const MapDataset fixture = MapFixture::dataset();
    DrivingRouteLine line;
    EXPECT_EQ(DrivingRoutePlanner(fixture).plan(GetParam().from, GetParam().to, &line), GetParam().error);
    EXPECT_TRUE(line.steps.isEmpty());
}

// G lies on 孤岛路, which is joined to nothing, so no route reaches it. The other two ends lie far
// outside the fixture's nodes.
INSTANTIATE_TEST_SUITE_P(Cases, DrivingRouteFailure,
                         ::testing::Values(FailingRoute{"NoRoadBetween", MapFixture::at(MapFixture::A),
                                                        MapFixture::at(MapFixture::G), SearchErrorCode::ResultNotFound},
                                           FailingRoute{"EndOffTheMap", MapFixture::at(MapFixture::A),
                                                        QGeoCoordinate(31.9, 122.5), SearchErrorCode::OutOfMapArea},
                                           FailingRoute{"StartOffTheMap", QGeoCoordinate(30.0, 120.0),
                                                        MapFixture::at(MapFixture::C), SearchErrorCode::OutOfMapArea}),
                         NamedCases::ByName());

struct CrossingRoute
{
    const char *name;
    MapFixture::RiverNode from;
    MapFixture::RiverNode to;
    QStringList instructions;
};

void PrintTo(const CrossingRoute &c, std::ostream *out)
{
    *out << c.name;
}

class RiverCrossingSteps : public ::testing::TestWithParam<CrossingRoute>
{};

// A tunnel or bridge step is worded like any road, except that it starts with 经 where other roads
// start with 沿.
TEST_P(RiverCrossingSteps, NameTheTunnelOrBridgeAsAnyOtherRoad)
{
    const MapDataset river = MapFixture::riverDataset();
    DrivingRouteLine line;
    ASSERT_EQ(DrivingRoutePlanner(river).plan(MapFixture::at(GetParam().from), MapFixture::at(GetParam().to), &line),
              SearchErrorCode::NoError);
    EXPECT_EQ(instructions(line), GetParam().instructions);
}

// W2 to E2 goes north through the tunnel. W2 to E3 goes south over the bridge and ends there,
// since E3 is the bridge's far end.
INSTANTIATE_TEST_SUITE_P(
    Cases, RiverCrossingSteps,
    ::testing::Values(CrossingRoute{"ThroughTheTunnel",
                                    MapFixture::W2,
                                    MapFixture::E2,
                                    {"沿外马路行驶1.1公里，右转进入江底隧道", "经江底隧道行驶1.9公里，右转进入滨江路",
                                     "沿滨江路行驶1.1公里，到达终点"}},
                      CrossingRoute{"OverTheBridge",
                                    MapFixture::W2,
                                    MapFixture::E3,
                                    {"沿外马路行驶2.2公里，左转进入江上大桥", "经江上大桥行驶1.9公里，到达终点"}}),
    NamedCases::ByName());

TEST(DrivingRoutePlanner, WithoutDataEveryRouteFails)
{
    DrivingRouteLine line;
    // With a default-constructed dataset the planner answers MapDataUnavailable, even for ends
    // that route on the fixture.
    EXPECT_EQ(
        DrivingRoutePlanner(MapDataset()).plan(MapFixture::at(MapFixture::A), MapFixture::at(MapFixture::C), &line),
        SearchErrorCode::MapDataUnavailable);
}

TEST(DrivingRoutePlanner, DistancesAndTurnsReadAsOnASign)
{
    // Under 1000 m the text is whole metres, so 850.4 gives 850. A round kilometre drops the
    // decimal. 1249 m gives one decimal, 1.2, and 12600 m is shown as a whole 13.
    EXPECT_EQ(DrivingRoutePlanner::distanceText(850.4), "850米");
    EXPECT_EQ(DrivingRoutePlanner::distanceText(1000), "1公里");
    EXPECT_EQ(DrivingRoutePlanner::distanceText(1249), "1.2公里");
    EXPECT_EQ(DrivingRoutePlanner::distanceText(12600), "13公里");
    // turnText takes the heading before and after, in degrees. 90 to 0 is a 90° turn left. 350 to
    // 80 wraps through north to a 90° turn right. 10 to 355 is a 15° change and counts as
    // straight. A 30° change to the right is bearing right, and 180° is a U-turn.
    EXPECT_EQ(DrivingRoutePlanner::turnText(90, 0), "左转");
    EXPECT_EQ(DrivingRoutePlanner::turnText(350, 80), "右转");
    EXPECT_EQ(DrivingRoutePlanner::turnText(10, 355), "直行");
    EXPECT_EQ(DrivingRoutePlanner::turnText(0, 30), "向右前方行驶");
    EXPECT_EQ(DrivingRoutePlanner::turnText(0, 180), "掉头");
}

TEST(RouteSearch, AnswersLaterWithTheRequestsId)
{
    const MapDataset fixture = MapFixture::dataset();
    RouteSearch search;
    search.setDataset(&fixture);
    Answers answers;
    search.setDelegate(&answers);
    // Each accepted request gets a nonzero id, different from the other request's.
    const SearchRequestId first =
        search.drivingSearch({{MapFixture::at(MapFixture::A), {}}, {MapFixture::at(MapFixture::C), {}}});
    const SearchRequestId second =
        search.drivingSearch({{MapFixture::at(MapFixture::A), {}}, {MapFixture::at(MapFixture::G), {}}});
    ASSERT_NE(first, 0u);
    ASSERT_NE(second, first);
    // No answer comes from inside drivingSearch. Both arrive only later, while the test waits, in
    // request order and tagged with their ids.
    EXPECT_TRUE(answers.heard.isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.heard.size() == 2; }, 2000));
    EXPECT_EQ(answers.heard[0].first.requestId, first);
    EXPECT_EQ(answers.heard[0].second, SearchErrorCode::NoError);
    EXPECT_EQ(answers.heard[0].first.routes.size(), 1);
    EXPECT_EQ(answers.heard[1].first.requestId, second);
    EXPECT_EQ(answers.heard[1].second, SearchErrorCode::ResultNotFound);
    EXPECT_TRUE(answers.heard[1].first.routes.isEmpty());
}

TEST(RouteSearch, RefusesAnEndWithoutACoordinateAndDropsAnswersOfAGoneSearch)
{
    Answers answers;
    auto *search = new RouteSearch;
    search->setDelegate(&answers);
    // A start without a valid coordinate is refused with id 0, and no answer follows.
    EXPECT_EQ(search->drivingSearch({{QGeoCoordinate(), {}}, {MapFixture::at(MapFixture::C), {}}}), 0u);
    EXPECT_NE(search->drivingSearch({{MapFixture::at(MapFixture::A), {}}, {MapFixture::at(MapFixture::C), {}}}), 0u);
    // Deleted while the second, accepted request is still unanswered.
    delete search;
    bool marker = false;
    // Waiting for this queued call gives the event loop at least one turn. During that turn, no
    // answer for the deleted search may reach the delegate.
    QMetaObject::invokeMethod(
        qApp, [&] { marker = true; }, Qt::QueuedConnection);
    ASSERT_TRUE(QTest::qWaitFor([&] { return marker; }, 2000));
    EXPECT_TRUE(answers.heard.isEmpty());
}
