/*
 * Checks reverse geocoding against the fixture map, where the answer comes straight back from the
 * call, and the searches that answer later through a delegate. For the later ones, Heard records
 * each callback in arrival order. A test then spins the event loop until the expected count has
 * arrived and inspects the pairs by position. Requests refused up front return id 0 and are
 * expected never to reach the delegate.
 */
#include "MapFixture.h"

#include "platform/map/GeoCodeSearch.h"
#include "platform/map/PoiSearch.h"
#include "platform/map/ReverseGeocoder.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

struct Heard : GeoCodeSearchDelegate, PoiSearchDelegate
{
    // Every reverse-geocode answer with its error code, appended as each callback arrives.
    QList<std::pair<ReverseGeoCodeResult, SearchErrorCode>> addresses;
    // Every place-search answer with its error code, in arrival order.
    QList<std::pair<PoiResult, SearchErrorCode>> places;
    void onGetReverseGeoCodeResult(GeoCodeSearch *, const ReverseGeoCodeResult &r, SearchErrorCode e) override
    {
        addresses.append({r, e});
    }
    void onGetPoiResult(PoiSearch *, const PoiResult &r, SearchErrorCode e) override { places.append({r, e}); }
};

} // namespace

TEST(ReverseGeocoder, NamesTheNearestRoadWithAHouseNumberAndTheDistrict)
{
    const MapDataset fixture = MapFixture::dataset();
    ReverseGeoCodeResult result;
    const QGeoCoordinate nearSouthRoad(31.1995, 121.5150);
    ASSERT_EQ(ReverseGeocoder(fixture).reverseGeocode(nearSouthRoad, &result), SearchErrorCode::NoError);
    EXPECT_EQ(result.addressDetail.province, "上海市");
    EXPECT_EQ(result.addressDetail.city, "上海市");
    EXPECT_EQ(result.addressDetail.district, "浦东新区");
    EXPECT_EQ(result.addressDetail.streetName, "南路");
    EXPECT_TRUE(result.addressDetail.streetNumber.endsWith("号"));
    // The city is named once in the full address, although province and city are both 上海市.
    EXPECT_EQ(result.address, "上海市浦东新区南路" + result.addressDetail.streetNumber);
    EXPECT_EQ(result.location, nearSouthRoad);
}

TEST(ReverseGeocoder, NumbersGrowAlongTheRoadOddOnOneSideEvenOnTheOther)
{
    const MapDataset fixture = MapFixture::dataset();
    const auto number = [&](double lat, double lng) {
        ReverseGeoCodeResult result;
        ReverseGeocoder(fixture).reverseGeocode(QGeoCoordinate(lat, lng), &result);
        // Drops the trailing 号 and reads the rest as a number; text that does not parse gives 0.
        return result.addressDetail.streetNumber.chopped(1).toInt();
    };
    // On the same latitude, the point further east gets the larger number.
    EXPECT_LT(number(31.1995, 121.5020), number(31.1995, 121.5150));
    // The two points lie on opposite sides of the road, so their numbers differ in parity.
    EXPECT_NE(number(31.1995, 121.5150) % 2, number(31.2005, 121.5150) % 2);
}

TEST(ReverseGeocoder, NamesTheStreetBesideATunnelNeverTheTunnel)
{
    const MapDataset river = MapFixture::riverDataset();
    ReverseGeoCodeResult result;
    const QGeoCoordinate overTheTunnel(31.2302, 121.4975);
    ASSERT_EQ(ReverseGeocoder(river).reverseGeocode(overTheTunnel, &result), SearchErrorCode::NoError);
    EXPECT_EQ(result.addressDetail.streetName, "外马路");
}

TEST(ReverseGeocoder, APointOffTheMapIsAnError)
{
    const MapDataset fixture = MapFixture::dataset();
    ReverseGeoCodeResult result;
    // Out-of-area is reported as an error, and the result's address stays empty.
    EXPECT_EQ(ReverseGeocoder(fixture).reverseGeocode(QGeoCoordinate(35.0, 125.0), &result),
              SearchErrorCode::OutOfMapArea);
    EXPECT_TRUE(result.address.isEmpty());
}

TEST(GeoCodeSearch, RefusesAnInvalidCoordinateAndAnswersOthersLaterInOrder)
{
    const MapDataset fixture = MapFixture::dataset();
    GeoCodeSearch search;
    search.setDataset(&fixture);
    Heard heard;
    search.setDelegate(&heard);
    // A default QGeoCoordinate is invalid: the request is refused with id 0 and never answered, so
    // only two answers are awaited below.
    EXPECT_EQ(search.reverseGeoCode({QGeoCoordinate()}), 0u);
    const SearchRequestId near = search.reverseGeoCode({QGeoCoordinate(31.1995, 121.5150)});
    const SearchRequestId far = search.reverseGeoCode({QGeoCoordinate(35.0, 125.0)});
    // No answer is delivered inside the requesting call itself.
    EXPECT_TRUE(heard.addresses.isEmpty());
    // Spins the event loop for up to 2000 ms; the answers must then come in request order.
    ASSERT_TRUE(QTest::qWaitFor([&] { return heard.addresses.size() == 2; }, 2000));
    EXPECT_EQ(heard.addresses[0].first.requestId, near);
    EXPECT_EQ(heard.addresses[0].second, SearchErrorCode::NoError);
    EXPECT_EQ(heard.addresses[1].first.requestId, far);
    EXPECT_EQ(heard.addresses[1].second, SearchErrorCode::OutOfMapArea);
}

TEST(PoiSearch, FindsPlacesByKeywordBestMatchFirstAndPages)
{
    PoiSearch search;
    Heard heard;
    search.setDelegate(&heard);
    ASSERT_NE(search.poiSearchInCity({"上海市", "人民广场", 0, 50}), 0u);
    // The third and fourth fields are the page index and page size, so this asks for the second
    // page of five. "上海" without 市 still matches the city.
    ASSERT_NE(search.poiSearchInCity({"上海", "医院", 1, 5}), 0u);
    ASSERT_TRUE(QTest::qWaitFor([&] { return heard.places.size() == 2; }, 2000));

    const PoiResult &square = heard.places[0].first;
    ASSERT_EQ(heard.places[0].second, SearchErrorCode::NoError);
    ASSERT_GE(square.poiInfoList.size(), 2);
    EXPECT_EQ(square.poiInfoList[0].name, "人民广场");
    EXPECT_EQ(square.poiInfoList[0].address, "上海市黄浦区人民大道200号");
    EXPECT_EQ(square.poiInfoList[1].name, "人民广场(地铁站)");
    EXPECT_EQ(square.poiInfoList[1].address, "地铁1号线;地铁2号线;地铁8号线");

    const PoiResult &hospitals = heard.places[1].first;
    EXPECT_EQ(hospitals.pageIndex, 1);
    EXPECT_EQ(hospitals.currPoiNum, 5);
    EXPECT_GT(hospitals.totalPoiNum, 10);
    // The page count rounds up. For example, 12 hospitals give (12 + 4) / 5 = 3 pages.
    EXPECT_EQ(hospitals.pageNum, (hospitals.totalPoiNum + 4) / 5);
}

TEST(PoiSearch, NothingFoundIsAnEmptyPageAndAnotherCityFindsNothing)
{
    PoiSearch search;
    Heard heard;
    search.setDelegate(&heard);
    // A keyword of only spaces is refused with id 0 and gets no callback.
    EXPECT_EQ(search.poiSearchInCity({"上海市", "  ", 0, 50}), 0u);
    search.poiSearchInCity({"上海市", "不存在的地方", 0, 50});
    search.poiSearchInCity({"北京市", "人民广场", 0, 50});
    ASSERT_TRUE(QTest::qWaitFor([&] { return heard.places.size() == 2; }, 2000));
    EXPECT_EQ(heard.places[0].second, SearchErrorCode::NoError);
    EXPECT_TRUE(heard.places[0].first.poiInfoList.isEmpty());
    // An unknown keyword in a known city is NoError with an empty list, but a city without the
    // place is ResultNotFound.
    EXPECT_EQ(heard.places[1].second, SearchErrorCode::ResultNotFound);
}
