/*
 * Checks how a launch handles location: with services on and a well-formed map key it stores one
 * coordinate and a non-empty address in the user cache, and otherwise stores neither. launchWith
 * builds a config from the test server's URL with the position, the services switch and the map
 * key set, then runs the launch. settle lets queued callbacks drain before the negative checks.
 * TearDown puts the location service's settings back to defaults.
 */
#include "ShellTestSupport.h"

#include "mobility/map/BaiduMapUtil.h"
#include "platform/map/LocationService.h"

using namespace ShellTest;

// At launch the map service starts and the location service takes one fix, from the position
// the settings give, and looks up its address.
class LaunchLocationTest : public AppTest
{
protected:
    void TearDown() override
    {
        AppTest::TearDown();
        // The settings are static on LocationService, so keeping the launch's ones would carry
        // this position into later tests.
        LocationService::setSettings(LocationSettings());
    }
    void launchWith(const QString &location, const QString &services, const QString &key = "Zk7Qm2Rt9Lx4Vb8Nc3Hs6Pw1")
    {
        AppConfig config = configFor(server.rootUrl());
        config.location = location;
        config.locationServices = services;
        config.mapAccessKey = key;
        delegate = std::make_unique<RecordingAppDelegate>(config);
        ASSERT_TRUE(delegate->application_didFinishLaunchingWithOptions({}));
    }
    // The launch's own location callbacks have all run.
    static void settle()
    {
        // Three rounds of a queued no-op also let callbacks that queue further work run; each
        // round waits until the event loop has reached its marker.
        for (int i = 0; i < 3; ++i) {
            bool marker = false;
            QMetaObject::invokeMethod(
                qApp, [&] { marker = true; }, Qt::QueuedConnection);
            (void)QTest::qWaitFor([&] { return marker; }, kWaitMs);
        }
    }
};

TEST_F(LaunchLocationTest, TakesOneFixAtTheConfiguredPositionAndItsAddress)
{
    launchWith("31.2304,121.4737", "on");
    ASSERT_TRUE(QTest::qWaitFor([] { return !UserInfoCache::shareApi()->address().isEmpty(); }, kWaitMs));
    EXPECT_EQ(UserInfoCache::shareApi()->currentLocation().coordinate(), QGeoCoordinate(31.2304, 121.4737));
    EXPECT_TRUE(UserInfoCache::shareApi()->address().startsWith("上海市黄浦区"));
    EXPECT_FALSE(BaiduMapUtil::shareInstance()->locationService()->isLocating());
}

TEST_F(LaunchLocationTest, NoFixWhenLocationServicesAreOffOrTheMapDidNotStart)
{
    const struct
    {
        const char *services;
        const char *key;
    } cases[] = {{"off", "Zk7Qm2Rt9Lx4Vb8Nc3Hs6Pw1"}, {"on", "not-a-key"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.services);
        // Each case needs a fresh launch, so the previous delegate and the stored application
        // state are dropped first.
        delegate.reset();
        resetApplicationState();
        launchWith("31.2304,121.4737", c.services, c.key);
        settle();
        // With services off, or with a map service that did not start, the cache holds neither a
        // valid location nor an address.
        EXPECT_FALSE(UserInfoCache::shareApi()->currentLocation().isValid());
        EXPECT_TRUE(UserInfoCache::shareApi()->address().isEmpty());
    }
}
