/*
 * Tests BaiduMapUtil's location and reverse-geocode flow against a position source driven by hand.
 * SetUp resets the shared user cache and the location settings, installs a factory that hands out
 * a ScriptedSource, and records into parallel lists both the NOTIFICATION_ broadcasts from
 * NotificationCenter and the typed signals of the shared util. Tests push fixes and failures
 * through ScriptedSource and wait with qWaitFor for the asynchronous address answers. TearDown
 * then checks that the two recordings match in order and in addresses.
 */
#include "mobility/map/BaiduMapUtil.h"
#include "core/session/UserInfoCache.h"
#include "mobility/map/ReverseGeoCodeAnswer.h"
#include "platform/ui/NotificationCenter.h"

#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A position source the test drives by hand.
class ScriptedSource : public QGeoPositionInfoSource
{
public:
    using QGeoPositionInfoSource::QGeoPositionInfoSource;
    QGeoPositionInfo lastKnownPosition(bool) const override { return {}; }
    PositioningMethods supportedPositioningMethods() const override { return AllPositioningMethods; }
    int minimumUpdateInterval() const override { return 0; }
    Error error() const override { return NoError; }
    // Starting or requesting an update sets started, which startAndWaitForTheSource polls; fix and
    // fail emit the same signals a real source would.
    void startUpdates() override { started = true; }
    void stopUpdates() override { started = false; }
    void requestUpdate(int) override { started = true; }
    void fix(const QGeoCoordinate &at) { emit positionUpdated(QGeoPositionInfo(at, QDateTime::currentDateTimeUtc())); }
    void fail() { emit errorOccurred(ClosedError); }
    bool started = false;
};

// A fix whose reverse-geocode answer the tests expect to begin with 上海市浦东新区.
const QGeoCoordinate kZhangjiang(31.2035, 121.5907);

class BaiduMapUtilTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UserInfoCache::resetShareApi();
        LocationService::setSettings(LocationSettings());
        // The source is kept in a QPointer, so a test can see whether one was ever made and
        // whether it has since been deleted.
        LocationService::setSourceFactory([this](QObject *parent, QString *) {
            source = new ScriptedSource(parent);
            return source.data();
        });
        // Only notifications named NOTIFICATION_ are recorded. With each one, the address cached
        // at that moment is kept, so a test can tell whether the cache changed before or after the
        // broadcast.
        NotificationCenter::defaultCenter()->addObserver(&listener, QString(), [this](const Notification &n) {
            if (!n.name.startsWith("NOTIFICATION_"))
                return;
            heard << n.name;
            addressWhenHeard << UserInfoCache::shareApi()->address();
            if (auto *answer = qobject_cast<ReverseGeoCodeAnswer *>(n.object))
                answers << answer->result;
        });
        // record makes a slot that appends the broadcast name matching each typed signal, so
        // signalled and heard can be compared one to one.
        const auto record = [this](const char *name) { return [this, name] { signalled << name; }; };
        QObject::connect(util(), &BaiduMapUtil::locationWillUpdate, &listener,
                         record("NOTIFICATION_LOCATION_WILLUPDATE"));
        QObject::connect(util(), &BaiduMapUtil::locationUpdated, &listener, record("NOTIFICATION_LOCATION_UPDATED"));
        QObject::connect(util(), &BaiduMapUtil::locationUpdateError, &listener,
                         record("NOTIFICATION_LOCATION_UPDATERROR"));
        QObject::connect(util(), &BaiduMapUtil::addressUpdateError, &listener,
                         record("NOTIFICATION_ADDRESS_UPDATEERROR"));
        QObject::connect(util(), &BaiduMapUtil::addressUpdated, &listener, [this](const ReverseGeoCodeResult &answer) {
            signalled << "NOTIFICATION_ADDRESS_UPDATED";
            signalledAddresses << answer.address;
        });
    }
    void TearDown() override
    {
        // The util is a shared instance that lives on into later tests, so its settings and
        // factory are reset and its location service is stopped here.
        LocationService::setSourceFactory({});
        LocationService::setSettings(LocationSettings());
        util()->locationService()->stopUserLocationService();
        settle(); // the answers still on their way belong to this test
        // Whoever connects to the typed signals hears what the named broadcasts tell.
        EXPECT_EQ(signalled, heard);
        QStringList addresses;
        for (const ReverseGeoCodeResult &answer : answers)
            addresses << answer.address;
        EXPECT_EQ(signalledAddresses, addresses);
    }
    static BaiduMapUtil *util() { return BaiduMapUtil::shareInstance(); }
    // Lets every queued callback run.
    static void settle()
    {
        // A queued call runs after the events already queued, so once marker is set every earlier
        // queued callback has run; the result of the wait is ignored.
        bool marker = false;
        QMetaObject::invokeMethod(
            qApp, [&] { marker = true; }, Qt::QueuedConnection);
        (void)QTest::qWaitFor([&] { return marker; }, 2000);
    }
    void startAndWaitForTheSource()
    {
        util()->startLocationUpdate();
        // The wait covers both the factory being called and the source being started.
        ASSERT_TRUE(QTest::qWaitFor([&] { return source && source->started; }, 2000));
    }

    QObject listener;
    QPointer<ScriptedSource> source;
    QStringList heard;
    QStringList signalled;
    QStringList signalledAddresses;
    QStringList addressWhenHeard;
    QList<ReverseGeoCodeResult> answers;
};

} // namespace

TEST_F(BaiduMapUtilTest, SwitchedOffItPostsNothingAndKeepsNoFix)
{
    LocationSettings off;
    off.servicesEnabled = false;
    LocationService::setSettings(off);
    util()->startLocationUpdate();
    settle();
    EXPECT_TRUE(heard.isEmpty());
    // With services switched off the factory is never called, so source stays null.
    EXPECT_FALSE(source);
    EXPECT_FALSE(UserInfoCache::shareApi()->currentLocation().isValid());
}

TEST_F(BaiduMapUtilTest, AFixIsAnnouncedBeforeItsAddressWhichFollowsLater)
{
    UserInfoCache::shareApi()->setAddress("旧地址");
    startAndWaitForTheSource();
    EXPECT_EQ(heard, QStringList({"NOTIFICATION_LOCATION_WILLUPDATE"}));

    source->fix(kZhangjiang);
    // Within the callback: the fix is stored, locating stopped, the address asked for.
    EXPECT_EQ(heard.last(), "NOTIFICATION_LOCATION_UPDATED");
    // The fix's broadcast goes out while the old address is still cached; the new address arrives
    // only with the later answer.
    EXPECT_EQ(addressWhenHeard.last(), "旧地址");
    EXPECT_EQ(UserInfoCache::shareApi()->currentLocation().coordinate(), kZhangjiang);
    EXPECT_FALSE(util()->locationService()->isLocating());

    // The third broadcast is the asynchronous address answer.
    ASSERT_TRUE(QTest::qWaitFor([&] { return heard.size() == 3; }, 2000));
    EXPECT_EQ(heard, QStringList({"NOTIFICATION_LOCATION_WILLUPDATE", "NOTIFICATION_LOCATION_UPDATED",
                                  "NOTIFICATION_ADDRESS_UPDATED"}));
    ASSERT_EQ(answers.size(), 1);
    EXPECT_TRUE(answers[0].address.startsWith("上海市浦东新区"));
    EXPECT_EQ(answers[0].location, kZhangjiang);
    EXPECT_EQ(UserInfoCache::shareApi()->address(), answers[0].address);
    EXPECT_EQ(addressWhenHeard.last(), answers[0].address);
}

TEST_F(BaiduMapUtilTest, AFailureIsAnnouncedAndALaterFixStillTaken)
{
    startAndWaitForTheSource();
    source->fail();
    // A failure is broadcast at once and stores no fix; the same source stays usable for the next
    // fix.
    EXPECT_EQ(heard.last(), "NOTIFICATION_LOCATION_UPDATERROR");
    EXPECT_FALSE(UserInfoCache::shareApi()->currentLocation().isValid());
    source->fix(kZhangjiang);
    EXPECT_EQ(heard.last(), "NOTIFICATION_LOCATION_UPDATED");
    EXPECT_EQ(UserInfoCache::shareApi()->currentLocation().coordinate(), kZhangjiang);
}

TEST_F(BaiduMapUtilTest, AnAddressRequestThatCannotBeSentFailsBeforeTheCallReturns)
{
    util()->startGeoCodeSearchWithCoordinate(QGeoCoordinate());
    EXPECT_EQ(heard, QStringList({"NOTIFICATION_ADDRESS_UPDATEERROR"}));
}

TEST_F(BaiduMapUtilTest, AnAnswerWithAnErrorKeepsTheOldAddress)
{
    UserInfoCache::shareApi()->setAddress("旧地址");
    util()->startGeoCodeSearchWithCoordinate(QGeoCoordinate(10.0, 100.0)); // far off the map
    // Nothing is heard until the event loop runs; the error then arrives as an answer.
    EXPECT_TRUE(heard.isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !heard.isEmpty(); }, 2000));
    EXPECT_EQ(heard, QStringList({"NOTIFICATION_ADDRESS_UPDATEERROR"}));
    EXPECT_EQ(UserInfoCache::shareApi()->address(), "旧地址");
}

TEST_F(BaiduMapUtilTest, EveryAnswerReplacesTheAddressWhoeverAsked)
{
    util()->startGeoCodeSearchWithCoordinate(kZhangjiang);
    util()->startGeoCodeSearchWithCoordinate(QGeoCoordinate(31.2327, 121.4751));
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.size() == 2; }, 2000));
    EXPECT_TRUE(answers[0].address.contains("浦东新区"));
    EXPECT_TRUE(answers[1].address.contains("黄浦区"));
    // Answers come back in the order asked, and the last one is what the cache keeps.
    EXPECT_EQ(UserInfoCache::shareApi()->address(), answers[1].address);
}

TEST_F(BaiduMapUtilTest, ItsOwnGeocoderAnswersToIt)
{
    // A request made straight on the util's geocoder, bypassing startGeoCodeSearchWithCoordinate,
    // still reaches the util's broadcast; the call must return nonzero.
    ASSERT_NE(util()->geoCodesearch()->reverseGeoCode({kZhangjiang}), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.size() == 1; }, 2000));
    EXPECT_EQ(heard, QStringList({"NOTIFICATION_ADDRESS_UPDATED"}));
    EXPECT_EQ(UserInfoCache::shareApi()->address(), answers[0].address);
}
