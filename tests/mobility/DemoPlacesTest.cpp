/*
 * Checks the carpools the development back-end lists against the map. For each carpool in the list
 * reply, the place search in the shared map dataset must return the carpool's start name first and
 * its end name first. The carpool's coordinates must also give a driving route over 1000 m that
 * has start and end markers. The fixture adds a running DevServerProcess to SelectMapScreen. Each
 * loop pass opens a fresh route-display view and frees it before the next pass, and only the first
 * carpool's route is saved as a picture.
 */
#include "SelectMapScreen.h"

#include "support/DevServerProcess.h"

#include "platform/map/PlaceFinder.h"

namespace {

class DemoCarpoolsOnTheMap : public SelectMapScreen
{
protected:
    // Started with the fixture; signing in and listing carpools both need it running.
    DevServerProcess server;
};

} // namespace

// The carpools the stand-in back-end lists: each one's places are found by name in the place
// search, and its route is drawn the way the carpool detail shows it.
TEST_F(DemoCarpoolsOnTheMap, EveryListedCarpoolIsFoundAndDrawn)
{
    ASSERT_TRUE(server.isRunning());
    // The sign from signing in goes with the list request. If it is empty, signing in failed and
    // nothing after it can pass.
    const QString sign = server.signIn("13800000001");
    ASSERT_FALSE(sign.isEmpty());
    // Asks for the first page of at most 20 carpools (offset 0, max 20).
    const QJsonObject reply = server.post("mc.carpool.list", {{"sign", sign},
                                                              {"transmissionId", "DEVTEST120261214090000001"},
                                                              {"deviceId", "DEVTEST1"},
                                                              {"auth", ""},
                                                              {"loginUserId", "1"},
                                                              {"ct", "2"},
                                                              {"cos", "2"},
                                                              {"net", "1"},
                                                              {"offset", "0"},
                                                              {"max", "20"}});
    // Only the success code is accepted; with any other code retData is not read.
    ASSERT_EQ(reply["code"].toString(), "0000");
    const QJsonArray carpools = reply["retData"].toObject()["carpoolList"].toArray();
    ASSERT_FALSE(carpools.isEmpty());

    bool pictured = false;
    for (const QJsonValue &value : carpools) {
        const QJsonObject carpool = value.toObject();
        // Labels each failure below with the carpool's title, since the loop covers every listed
        // carpool.
        SCOPED_TRACE(carpool["title"].toString().toStdString());
        for (const char *side : {"fromEdit", "toEdit"}) {
            PoiResult found;
            // Asks for up to 10 results in the named city. The first result must be the exact
            // name, not just any match.
            PlaceFinder(MapDataset::shared()).search("上海市", carpool[side].toString(), 0, 10, &found);
            ASSERT_FALSE(found.poiInfoList.isEmpty()) << side;
            EXPECT_EQ(found.poiInfoList.first().name, carpool[side].toString());
        }
        // false leaves the parent controller unset, so the view shows no place rows; the route
        // display needs only the map.
        open(CommonSelectMapView::MapTypeRouteDisplay, false);
        // The back-end sends coordinates as strings, so they are converted; a string that is not a
        // number becomes 0.0.
        view->setFromCoordinate(QGeoCoordinate(carpool["fromLatitude"].toString().toDouble(),
                                               carpool["fromLongitude"].toString().toDouble()));
        view->setToCoordinate(
            QGeoCoordinate(carpool["toLatitude"].toString().toDouble(), carpool["toLongitude"].toString().toDouble()));
        view->setIsBaiduMapCanClick(false);
        view->serachDriverPath();
        // The distance text stays empty until the route search answers; waitForRoute gives it 3
        // seconds.
        ASSERT_TRUE(waitForRoute());
        // A value that toInt() cannot read becomes 0 and fails this check.
        EXPECT_GT(view->distance().toInt(), 1000);
        EXPECT_TRUE(markerTypes().contains(RouteAnnotation::Start));
        EXPECT_TRUE(markerTypes().contains(RouteAnnotation::End));
        // std::exchange returns the old flag and sets it to true, so only the first carpool takes
        // the snapshot.
        if (!std::exchange(pictured, true))
            snapshot("demo-carpool-route");
        // The delegate is released and the view deleted before the next open() makes a new view
        // over the same host. Nulling the pointer keeps the fixture from touching the freed view.
        view->releaseDelegate();
        delete view;
        view = nullptr;
    }
}
