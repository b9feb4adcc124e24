/*
 * Drives LocationService through a delegate that records, in order, which callbacks arrived and
 * each reported coordinate. Each test sets the process-wide LocationSettings before building a
 * service, and the fixture restores the defaults afterwards. Tests wait on the Qt event loop,
 * because callbacks arrive only after startUserLocationService returns. Further tests cover
 * replaying an NMEA log, an unreadable log, stopping, and parsing the position and on/off texts.
 */
#include "support/NamedCases.h"

#include "platform/map/LocationService.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct Recorder : LocationServiceDelegate
{
    QStringList events;
    QList<QGeoCoordinate> fixes;
    void willStartLocatingUser() override { events << "will start"; }
    void didUpdateUserLocation(const UserLocation &location) override
    {
        events << "fix";
        fixes << location.coordinate();
    }
    void didFailToLocateUserWithError(const QString &) override { events << "failed"; }
    void didStopLocatingUser() override { events << "stopped"; }
};

// One NMEA sentence with its checksum.
QByteArray sentence(const QByteArray &body)
{
    // The NMEA checksum is the XOR of every byte between "$" and "*", written as two upper-case
    // hex digits, so 0x0A is padded to "0A".
    quint8 sum = 0;
    for (char c : body)
        sum ^= quint8(c);
    return "$" + body + "*" + QByteArray::number(sum, 16).toUpper().rightJustified(2, '0') + "\r\n";
}

class LocationServiceTest : public ::testing::Test
{
protected:
    // The settings are static, so each test's changes are undone here to keep them out of the next
    // test.
    void TearDown() override { LocationService::setSettings(LocationSettings()); }
};

} // namespace

TEST_F(LocationServiceTest, ReportsTheSettingsPositionAfterSayingItStarts)
{
    LocationSettings settings;
    settings.position = QGeoCoordinate(31.2304, 121.4737);
    LocationService::setSettings(settings);
    LocationService service;
    Recorder recorder;
    service.setDelegate(&recorder);
    service.startUserLocationService();
    // Nothing arrives during the call itself; callbacks are delivered later from the event loop.
    EXPECT_TRUE(recorder.events.isEmpty()); // nothing inside the call
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.events.size() == 2; }, 2000));
    EXPECT_EQ(recorder.events, QStringList({"will start", "fix"}));
    EXPECT_EQ(recorder.fixes.first(), QGeoCoordinate(31.2304, 121.4737));
}

TEST_F(LocationServiceTest, DefaultsToTheCompanySiteAtZhangjiang)
{
    EXPECT_EQ(LocationSettings().position, QGeoCoordinate(31.2035, 121.5907));
    EXPECT_TRUE(LocationSettings().servicesEnabled);
}

TEST_F(LocationServiceTest, ReplaysAnNmeaLog)
{
    QTemporaryDir dir;
    QFile log(dir.filePath("drive.nmea"));
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    // Positions are in degrees and minutes: 3112.2100 N is 31 + 12.21 / 60 = 31.2035, and
    // 12135.4420 E is 121 + 35.442 / 60 = 121.5907. These are the values expected for the first
    // fix.
    log.write(sentence("GPRMC,081836.00,A,3112.2100,N,12135.4420,E,0.0,0.0,141226,,,A"));
    log.write(sentence("GPGGA,081836.00,3112.2100,N,12135.4420,E,1,08,0.9,12.0,M,0.0,M,,"));
    log.write(sentence("GPRMC,081837.00,A,3112.2200,N,12135.4420,E,0.0,0.0,141226,,,A"));
    log.close();
    LocationSettings settings;
    settings.nmeaLogFile = log.fileName();
    LocationService::setSettings(settings);

    LocationService service;
    Recorder recorder;
    service.setDelegate(&recorder);
    service.startUserLocationService();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !recorder.fixes.isEmpty(); }, 5000));
    EXPECT_EQ(recorder.events.first(), "will start");
    EXPECT_NEAR(recorder.fixes.first().latitude(), 31.2035, 1e-4);
    EXPECT_NEAR(recorder.fixes.first().longitude(), 121.5907, 1e-4);
}

TEST_F(LocationServiceTest, AnUnreadableLogIsAFailure)
{
    LocationSettings settings;
    // A path that cannot be opened must give the start callback and then a failure, with no fix.
    settings.nmeaLogFile = "/nonexistent/drive.nmea";
    LocationService::setSettings(settings);
    LocationService service;
    Recorder recorder;
    service.setDelegate(&recorder);
    service.startUserLocationService();
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.events.size() == 2; }, 2000));
    EXPECT_EQ(recorder.events, QStringList({"will start", "failed"}));
}

TEST_F(LocationServiceTest, StoppingEndsTheFixes)
{
    LocationService service;
    Recorder recorder;
    service.setDelegate(&recorder);
    service.startUserLocationService();
    service.stopUserLocationService();
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.events.contains("stopped"); }, 2000));
    bool marker = false;
    // This is posted behind whatever the service had already queued. Once it runs, any late fix
    // would already have been recorded.
    QMetaObject::invokeMethod(
        qApp, [&] { marker = true; }, Qt::QueuedConnection);
    ASSERT_TRUE(QTest::qWaitFor([&] { return marker; }, 2000));
    EXPECT_FALSE(recorder.events.contains("fix"));
}

struct SettingText
{
    const char *name;
    const char *text;
    bool valid;
};

void PrintTo(const SettingText &c, std::ostream *out)
{
    *out << c.name;
}

class LocationSettingsParse : public ::testing::TestWithParam<SettingText>
{};

TEST_P(LocationSettingsParse, ReadsLatitudeCommaLongitude)
{
    // Starts from a known value so the test can show that invalid text leaves the output
    // untouched.
    QGeoCoordinate position(1, 1);
    EXPECT_EQ(LocationSettings::parsePosition(GetParam().text, &position), GetParam().valid);
    if (!GetParam().valid) {
        EXPECT_EQ(position, QGeoCoordinate(1, 1));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LocationSettingsParse,
                         ::testing::Values(SettingText{"Plain", "31.2304,121.4737", true},
                                           SettingText{"Spaces", " 31.2 , 121.5 ", true},
                                           SettingText{"OneNumber", "31.2", false},
                                           SettingText{"Words", "here,there", false},
                                           SettingText{"OutOfRange", "95,121.5", false}),
                         NamedCases::ByName());

TEST(LocationSettings, OffSwitchesTheServicesOff)
{
    // Off spellings match in any letter case; every other text listed leaves the services on.
    for (const char *off : {"off", "OFF", "0", "false", "no"})
        EXPECT_FALSE(LocationSettings::parseEnabled(off)) << off;
    for (const char *on : {"on", "", "1", "yes"})
        EXPECT_TRUE(LocationSettings::parseEnabled(on)) << on;
}
