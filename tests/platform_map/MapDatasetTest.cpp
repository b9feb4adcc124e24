/*
 * Checks MapDataset on two kinds of input: the compiled-in city from MapDataset::shared(), and
 * small JSON maps written to a temporary directory or built by MapFixture. A broken file must
 * leave the map unloaded and empty, with an error text. A valid file must carry each road's
 * structure through to Road::structure. The same dataset also feeds PlaceFinder,
 * DrivingRoutePlanner and MapRenderer, so these tests fix how tunnels and bridges are joined,
 * routed and drawn.
 */
#include "MapFixture.h"
#include "support/NamedCases.h"

#include "platform/map/DrivingRoutePlanner.h"
#include "platform/map/MapDataset.h"
#include "platform/map/MapRenderer.h"
#include "platform/map/PlaceFinder.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Writes content to map.json inside dir and returns its path. The file exists only as long as dir,
// so callers keep the QTemporaryDir alive until MapDataset::load has read it.
QString writeFile(const QTemporaryDir &dir, const QByteArray &content)
{
    const QString path = dir.filePath("map.json");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(content);
    return path;
}

} // namespace

TEST(MapDataset, TheCompiledInCityHasRoadsWaterDistrictsAndManyNamedPlaces)
{
    const MapDataset &map = MapDataset::shared();
    ASSERT_TRUE(map.isLoaded()) << map.errorString().toStdString();
    EXPECT_EQ(map.city(), "上海市");
    EXPECT_GE(map.places().size(), 200u);
    EXPECT_GE(map.roads().size(), 100u);
    EXPECT_GE(map.districts().size(), 16u);
    // True when any water feature carries exactly the given name.
    const auto named = [&](const QString &name) {
        return std::any_of(map.water().begin(), map.water().end(), [&](const auto &w) { return w.name == name; });
    };
    EXPECT_TRUE(named("黄浦江"));
    EXPECT_TRUE(named("苏州河"));
    EXPECT_EQ(map.districtAt(QGeoCoordinate(31.2035, 121.5907)), "浦东新区");
    EXPECT_EQ(map.districtAt(QGeoCoordinate(31.2327, 121.4751)), "黄浦区");
}

// The places of the stand-in back-end's demo data: found by name and reachable by road.
TEST(MapDataset, EveryDemoPlaceIsFoundAndRoutableFromTheCompanySite)
{
    const MapDataset &map = MapDataset::shared();
    // The coordinate the first test places in 浦东新区; every demo place must be reachable by road
    // from it.
    const QGeoCoordinate company(31.2035, 121.5907);
    for (const char *name :
         {"人民广场", "浦东国际机场", "徐家汇", "虹桥火车站", "陆家嘴", "静安寺", "张江高科", "五角场"}) {
        PoiResult result;
        // The first hit must bear the queried name exactly, and the drive to its point must have a
        // length above zero.
        ASSERT_EQ(PlaceFinder(map).search("上海市", name, 0, 10, &result), SearchErrorCode::NoError);
        ASSERT_FALSE(result.poiInfoList.isEmpty()) << name;
        EXPECT_EQ(result.poiInfoList.first().name, QString::fromUtf8(name));
        DrivingRouteLine line;
        EXPECT_EQ(DrivingRoutePlanner(map).plan(company, result.poiInfoList.first().pt, &line),
                  SearchErrorCode::NoError)
            << name;
        EXPECT_GT(line.distance, 0) << name;
    }
}

// One malformed map file: name labels the test case, and content is written to disk byte for byte.
struct BrokenFile
{
    const char *name;
    QByteArray content;
};

// Lets gtest print the case by its name rather than dumping the struct's bytes.
void PrintTo(const BrokenFile &c, std::ostream *out)
{
    *out << c.name;
}

class MapDatasetBroken : public ::testing::TestWithParam<BrokenFile>
{};

TEST_P(MapDatasetBroken, LeavesAnEmptyMapAndSaysWhy)
{
    QTemporaryDir dir;
    const MapDataset map = MapDataset::load(writeFile(dir, GetParam().content));
    EXPECT_FALSE(map.isLoaded());
    EXPECT_FALSE(map.errorString().isEmpty());
    EXPECT_TRUE(map.roads().empty());
    EXPECT_TRUE(map.places().empty());
}

// Each case breaks one loading rule: unparsable JSON, another format tag, a missing section, a
// road whose node index 5 lies past the node list, a road with an unknown structure word, and a
// node list holding a single number.
INSTANTIATE_TEST_SUITE_P(
    Cases, MapDatasetBroken,
    ::testing::Values(
        BrokenFile{"NotJson", "{roads: oops"}, BrokenFile{"OtherFormat", R"({"format":"x","version":1})"},
        BrokenFile{"MissingSection", R"({"format":"staffride-map","version":1,"nodes":[]})"},
        BrokenFile{"RoadToNowhere",
                   R"({"format":"staffride-map","version":1,"nodes":[31200000,121500000],"roads":[[1,"南路",[0,5]]],)"
                   R"("water":[],"districts":[],"places":[],"metro":[]})"},
        BrokenFile{"RoadOfAnUnknownStructure",
                   R"({"format":"staffride-map","version":1,"nodes":[31200000,121500000,31210000,121500000],)"
                   R"("roads":[[1,"南路",[0,1],"ferry"]],"water":[],"districts":[],"places":[],"metro":[]})"},
        BrokenFile{"TruncatedCoordinates", R"({"format":"staffride-map","version":1,"nodes":[31200000],"roads":[],)"
                                           R"("water":[],"districts":[],"places":[],"metro":[]})"}),
    NamedCases::ByName());

// A road's optional fourth element names its structure; without it the road is Surface. Roads keep
// their file order, so index 1 is the tunnel and index 2 the bridge.
TEST(MapDataset, ReadsWhichRoadsAreTunnelsAndBridges)
{
    QTemporaryDir dir;
    const MapDataset map = MapDataset::load(
        writeFile(dir, R"({"format":"staffride-map","version":1,"nodes":[31200000,121500000,31210000,121500000],)"
                       R"("roads":[[1,"南路",[0,1]],[1,"江底隧道",[0,1],"tunnel"],[1,"江上大桥",[0,1],"bridge"]],)"
                       R"("water":[],"districts":[],"places":[],"metro":[]})"));
    ASSERT_TRUE(map.isLoaded()) << map.errorString().toStdString();
    ASSERT_EQ(map.roads().size(), 3u);
    EXPECT_EQ(map.roads()[0].structure, MapDataset::Structure::Surface);
    EXPECT_EQ(map.roads()[1].structure, MapDataset::Structure::Tunnel);
    EXPECT_EQ(map.roads()[2].structure, MapDataset::Structure::Bridge);
}

// A trip can join the roads anywhere but inside a tunnel or on a bridge: a point over either
// joins at a bank, though an inner point of the crossing lies nearer.
TEST(MapDataset, ATripJoinsTheRoadsOnABankNeverInsideACrossing)
{
    // The first point is 0.0015° of longitude from the tunnel's inner node T1 but 0.0075° from W1,
    // yet it joins at W1. The second is 0.0015° from the bridge's middle M and 0.0085° from E3,
    // and joins at E3.
    const MapDataset river = MapFixture::riverDataset();
    EXPECT_EQ(river.nearestNode(QGeoCoordinate(31.2302, 121.4975)), MapFixture::W1);
    EXPECT_EQ(river.nearestNode(QGeoCoordinate(31.2002, 121.5015)), MapFixture::E3);
    EXPECT_EQ(river.nearestNode(MapFixture::at(MapFixture::W2)), MapFixture::W2);
}

TEST(MapRenderer, DrawsATunnelDashedAndEveryOtherRoadWhole)
{
    const MapDataset river = MapFixture::riverDataset();
    MapRenderer renderer(river);
    const MapViewport viewport{MapGeometry::pointForCoordinate(QGeoCoordinate(31.2150, 121.5000)), 13, QSize(320, 568)};
    const auto strokes = renderer.visibleStrokes(viewport);
    ASSERT_EQ(strokes.size(), 4u); // the four roads, no water or metro in the fixture
    const MapPoint tunnelMiddle = MapGeometry::pointForCoordinate(QGeoCoordinate(31.2300, 121.5000));
    for (const auto &stroke : strokes) {
        // The tunnel runs along one latitude, so its bounding box has no height and contains no
        // point; growing it by a pixel each way lets its middle fall inside. No other road's box
        // reaches that pixel, so only the tunnel must be dashed.
        const bool tunnel = stroke.line.boundingRect().adjusted(-1, -1, 1, 1).contains(viewport.toPixel(tunnelMiddle));
        EXPECT_EQ(stroke.pen.style(), tunnel ? Qt::CustomDashLine : Qt::SolidLine);
    }
}

TEST(MapDataset, AMissingFileIsAnErrorToo)
{
    // A path that cannot be opened still yields an unloaded map, with an error text saying the
    // file cannot be read.
    const MapDataset map = MapDataset::load("/nonexistent/shanghai.map.json");
    EXPECT_FALSE(map.isLoaded());
    EXPECT_TRUE(map.errorString().contains("cannot read"));
}
