/*
 * Drives SsePushClient against a LoopbackPushServer on the local machine, with handlers that
 * record the device token, each delivered notification and the application state at delivery. The
 * fixture's sign and state fields are read through the sources set in its constructor, so a test
 * changes them to change what the client sees. The tests pin down the order the channel needs: a
 * token from registration, setupWithOptions, registerDeviceToken and a non-empty sign. They also
 * cover event decoding, reconnection, alias binding and its failure codes, badge handling, and
 * that the token stays out of the user's config files and the log.
 */
#include "LoopbackPushServer.h"

#include "platform/push/SsePushClient.h"
#include "support/LogCapture.h"
#include "support/NamedCases.h"

#include <QDirIterator>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTest>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {
const QByteArray kOrderPush =
    R"({"aps":{"alert":"您有新的订单","badge":2,"sound":"default"},"extra_key":{"type":4,"msg":{"oid":"A1"}}})";

struct Delivery
{
    QVariantMap userInfo;
    ApplicationState state;
};

class SsePushClientTest : public testing::Test
{
protected:
    SsePushClientTest()
    {
        // Short reconnect delays let the reconnect tests finish well inside their 5-second waits.
        client.setReconnectDelays(20ms, 200ms);
        // Both sources capture this, so they return the sign and state fields as they are when the
        // client asks, not when the source was set.
        client.setSignSource([this] { return sign; });
        client.setApplicationStateSource([this] { return state; });
        client.setDeviceTokenHandler([this](const QByteArray &t) { token = t; });
        client.setNotificationHandler([this](const QVariantMap &info, ApplicationState s) {
            deliveries.append({info, s});
        });
    }

    // The start-up order of the application: register, set up, hand the token back.
    void startChannel()
    {
        client.registerForRemoteNotificationTypes(PushNotificationType::Alert | PushNotificationType::Badge
                                                  | PushNotificationType::Sound);
        client.setupWithOptions({});
        // The token arrives through the handler only later, so this wait must end before the token
        // can be handed back.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !token.isEmpty(); }, 5000));
        client.registerDeviceToken(token);
        ASSERT_TRUE(QTest::qWaitFor([&] { return client.isChannelConnected(); }, 5000));
    }

    // The marker for "nothing more was asked": the server has answered a request sent after
    // whatever the client would have sent.
    bool serverAnsweredALaterRequest()
    {
        QNetworkAccessManager network;
        QNetworkRequest request(server.url().resolved(QUrl(QStringLiteral("/push/register"))));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
        QNetworkReply *reply = network.post(request, QByteArrayLiteral("token=marker&alias=marker"));
        // Returns false when no answer comes within 5 seconds; callers turn that into a failed
        // ASSERT.
        const bool answered = QTest::qWaitFor([&] { return reply->isFinished(); }, 5000);
        delete reply;
        return answered;
    }

    LoopbackPushServer server;
    // Built from server.url() in its initializer. This works because members are initialised in
    // declaration order, and server is declared first.
    SsePushClient client{server.url()};
    QString sign = QStringLiteral("sign+1"); // the session's, as the sign source gives it
    ApplicationState state = ApplicationState::Active;
    QByteArray token;
    QList<Delivery> deliveries;
};

TEST_F(SsePushClientTest, DeliversTheDeviceTokenLaterAndWritesItNowhere)
{
    client.registerForRemoteNotificationTypes(PushNotificationType::Alert | PushNotificationType::Badge);
    EXPECT_TRUE(token.isEmpty()) << "the token must not arrive inside the registration call";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !token.isEmpty(); }, 5000));
    // Only the length is checked; the value is compared against a second client below.
    EXPECT_EQ(token.size(), 64);
    EXPECT_EQ(client.registeredTypes(), PushNotificationType::Alert | PushNotificationType::Badge);

    // The same token for the whole run...
    SsePushClient another(server.url());
    QByteArray again;
    another.setDeviceTokenHandler([&](const QByteArray &t) { again = t; });
    another.registerForRemoteNotificationTypes(PushNotificationType::Alert);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !again.isEmpty(); }, 5000));
    EXPECT_EQ(again, token);

    // ...and in no file of this user: whoever holds it reads this device's notifications.
    QDirIterator files(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation), QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_FALSE(file.readAll().contains(token)) << file.fileName().toStdString();
    }
}

TEST_F(SsePushClientTest, ChannelOpensOnlyOnceSetUpAndGivenTheToken)
{
    client.setupWithOptions({});
    // Set up but given no token, the client has opened no stream by the time the marker is
    // answered.
    ASSERT_TRUE(serverAnsweredALaterRequest());
    EXPECT_TRUE(server.streamTokens.isEmpty());

    client.registerDeviceToken("0123abcd");
    ASSERT_TRUE(QTest::qWaitFor([&] { return client.isChannelConnected(); }, 5000));
    // Handing over the same token again while connected must not open a second stream, so
    // streamTokens holds one entry.
    client.registerDeviceToken("0123abcd");
    ASSERT_TRUE(serverAnsweredALaterRequest());
    EXPECT_EQ(server.streamTokens, QList<QString>{QStringLiteral("0123abcd")});
}

TEST_F(SsePushClientTest, SignIsAskedForOnlyOnceSetUpAndGivenTheToken)
{
    // The sign may be read from the secret store: a start that cannot open the channel yet does
    // not read it.
    int asked = 0;
    client.setSignSource([&] {
        ++asked;
        return sign;
    });
    client.setupWithOptions({});
    // No read of the sign for a start without a token, nor, at the next check, for a token on a
    // client never set up. Exactly one read once both are in place.
    EXPECT_EQ(asked, 0);
    SsePushClient notSetUp{server.url()};
    notSetUp.setSignSource([&] {
        ++asked;
        return sign;
    });
    notSetUp.registerDeviceToken("0123abcd");
    EXPECT_EQ(asked, 0);

    client.registerDeviceToken("0123abcd");
    EXPECT_EQ(asked, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return client.isChannelConnected(); }, 5000));
}

TEST_F(SsePushClientTest, ChannelWaitsForASignAndOpensAgainWithEachNewOne)
{
    sign.clear(); // not signed in
    client.setupWithOptions({});
    client.registerDeviceToken("0123abcd");
    // With an empty sign, setup and a token are not enough to open a stream.
    ASSERT_TRUE(serverAnsweredALaterRequest());
    EXPECT_TRUE(server.streamTokens.isEmpty());

    // Signed in: binding the alias opens the channel with the sign that bound it.
    const auto bindAlias = [&] {
        // The wait ends only on AliasSucceeded, so a refused or unreachable bind fails the ASSERT
        // instead of passing silently.
        int code = -1;
        client.setAlias(QStringLiteral("13800000001abcd"), [&](int c, const QString &) { code = c; });
        return QTest::qWaitFor([&] { return code == PushService::AliasSucceeded; }, 5000);
    };
    sign = QStringLiteral("first+sign");
    ASSERT_TRUE(bindAlias());
    ASSERT_TRUE(QTest::qWaitFor([&] { return client.isChannelConnected(); }, 5000));
    EXPECT_EQ(server.streamSigns, QList<QString>{QStringLiteral("first+sign")});

    // The same sign again keeps the channel; a new sign-in opens it anew with the new sign.
    ASSERT_TRUE(bindAlias());
    sign = QStringLiteral("second sign");
    ASSERT_TRUE(bindAlias());
    // Two streams in all: the second bind, with an unchanged sign, opened none, and the third,
    // with a new sign, opened one. Both carried the same token.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.streamSigns.size() == 2 && client.isChannelConnected(); }, 5000));
    EXPECT_EQ(server.streamSigns.last(), QStringLiteral("second sign"));
    EXPECT_EQ(server.streamTokens, QList<QString>({QStringLiteral("0123abcd"), QStringLiteral("0123abcd")}));
}

TEST_F(SsePushClientTest, ChannelEventReachesTheHandlerWithTheApplicationState)
{
    ASSERT_NO_FATAL_FAILURE(startChannel());
    EXPECT_EQ(server.streamTokens, QList<QString>{QString::fromLatin1(token)});
    // Changed after the channel opened, so the delivery must report the state read at delivery
    // time.
    state = ApplicationState::Inactive;
    // The JSON object split over two data lines, between keep-alives.
    const qsizetype split = kOrderPush.indexOf("\"extra_key\"");
    server.send(": keep-alive\n\ndata: " + kOrderPush.left(split) + "\ndata: " + kOrderPush.mid(split) + "\n\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return deliveries.size() == 1; }, 5000));

    const Delivery &delivery = deliveries.first();
    EXPECT_EQ(delivery.state, ApplicationState::Inactive);
    // Compared against Qt's own JSON-to-variant conversion of the same bytes.
    EXPECT_EQ(delivery.userInfo, QJsonDocument::fromJson(kOrderPush).toVariant().toMap());
    EXPECT_EQ(delivery.userInfo.value("extra_key").toMap().value("msg").toMap().value("oid"), "A1");
}

TEST_F(SsePushClientTest, EventsThatAreNotJsonObjectsAreSkipped)
{
    ASSERT_NO_FATAL_FAILURE(startChannel());
    // A last good event marks the end of the stream sent.
    server.send("data: not json\n\ndata: [1,2]\n\nevent: other\ndata: {}\n\ndata: " + kOrderPush
                + "\n\ndata: {\"marker\":1}\n\n");
    // Waits for the marker, then checks the count, so an event wrongly let through before the
    // marker would show as a third delivery. Text that is not JSON, an array, and an event typed
    // "other" (even with an object as data) are not delivered.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return deliveries.size() >= 2 && deliveries.last().userInfo.contains("marker"); }, 5000));
    ASSERT_EQ(deliveries.size(), 2);
    EXPECT_EQ(deliveries.first().userInfo.value("aps").toMap().value("alert"), "您有新的订单");
}

TEST_F(SsePushClientTest, ReconnectsWithTheSameTokenAfterTheServerDropsTheChannel)
{
    ASSERT_NO_FATAL_FAILURE(startChannel());
    // After the drop the server must see a second stream carrying the same token, and events on it
    // must still arrive.
    server.dropStreams();
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.streamTokens.size() == 2 && client.isChannelConnected(); }, 5000));
    EXPECT_EQ(server.streamTokens.last(), QString::fromLatin1(token));

    server.send("data: " + kOrderPush + "\n\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return deliveries.size() == 1; }, 5000));
}

TEST_F(SsePushClientTest, AliasRoundTrip)
{
    ASSERT_NO_FATAL_FAILURE(startChannel());
    // Replaced after the channel is open, so the registration must carry the sign read when
    // setAlias runs.
    client.setSignSource([] { return QStringLiteral("the+sign"); });
    int code = -1;
    QString alias;
    // "+" and a blank must reach the server as themselves.
    client.setAlias(QStringLiteral("ab+c d12"), [&](int c, const QString &a) { code = c, alias = a; });
    EXPECT_EQ(code, -1) << "the callback must not run inside the call";
    ASSERT_TRUE(QTest::qWaitFor([&] { return code != -1; }, 5000));
    EXPECT_EQ(code, PushService::AliasSucceeded);
    EXPECT_EQ(alias, QStringLiteral("ab+c d12"));
    ASSERT_EQ(server.registrations.size(), 1);
    EXPECT_EQ(server.registrations.first().token, QString::fromLatin1(token));
    EXPECT_EQ(server.registrations.first().alias, QStringLiteral("ab+c d12"));
    // The push server binds an alias only for the signed-in user it names.
    EXPECT_EQ(server.registrations.first().sign, QStringLiteral("the+sign"));
}

// reachable false points the client at a closed port; an empty token means registerDeviceToken is
// never called; registerStatus is the HTTP status the server gives /push/register.
struct AliasFailure
{
    std::string name;
    bool reachable;
    QByteArray token;
    int registerStatus;
    int expected;
};

void PrintTo(const AliasFailure &c, std::ostream *out)
{
    *out << c.name;
}

class AliasFailures : public SsePushClientTest, public testing::WithParamInterface<AliasFailure>
{};

TEST_P(AliasFailures, AreReportedWithTheirCode)
{
    const AliasFailure &c = GetParam();
    QUrl target = server.url();
    if (!c.reachable) {
        // Listening on port 0 takes a free port. The server closes when the block ends, so the URL
        // points at a port with nothing listening.
        QTcpServer closedPort;
        closedPort.listen(QHostAddress::LocalHost, 0);
        target = QUrl(QStringLiteral("http://127.0.0.1:%1").arg(closedPort.serverPort()));
    }
    server.registerStatus = c.registerStatus;
    // A second client, so the fixture's own client plays no part in the failure.
    SsePushClient other(target);
    if (!c.token.isEmpty())
        other.registerDeviceToken(c.token);
    int code = -1;
    QString alias;
    other.setAlias(QStringLiteral("abcd1234"), [&](int rc, const QString &a) { code = rc, alias = a; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return code != -1; }, 5000));
    EXPECT_EQ(code, c.expected);
    EXPECT_EQ(alias, QStringLiteral("abcd1234"));
}

// Without a token the result is AliasNotRegistered even though the server would answer 200. A 500
// or 404 gives AliasRefused, and a closed port gives AliasUnreachable. The alias is passed back in
// every case.
INSTANTIATE_TEST_SUITE_P(
    SsePushClient, AliasFailures,
    testing::Values(AliasFailure{"NoTokenHandedOver", true, {}, 200, PushService::AliasNotRegistered},
                    AliasFailure{"ServerRefuses", true, "feed", 500, PushService::AliasRefused},
                    AliasFailure{"ServerAnswersUnknownPath", true, "feed", 404, PushService::AliasRefused},
                    AliasFailure{"ServerUnreachable", false, "feed", 200, PushService::AliasUnreachable}),
    NamedCases::ByName());

struct BadgeCase
{
    std::string name;
    ApplicationState state;
    PushNotificationTypes types;
    int expectedBadge;
};

void PrintTo(const BadgeCase &c, std::ostream *out)
{
    *out << c.name;
}

class InProcessDelivery : public SsePushClientTest, public testing::WithParamInterface<BadgeCase>
{};

TEST_P(InProcessDelivery, SetsTheBadgeOnlyWhenNotInFront)
{
    const BadgeCase &c = GetParam();
    const QVariantMap payload = QJsonDocument::fromJson(kOrderPush).toVariant().toMap();
    // Starts from 0, so any non-zero badge can only come from this delivery.
    client.setApplicationIconBadgeNumber(0);
    client.registerForRemoteNotificationTypes(c.types);
    state = c.state;
    // Delivered within the call: deliveries is checked straight after, with no wait.
    client.deliverRemoteNotification(payload);
    ASSERT_EQ(deliveries.size(), 1);
    EXPECT_EQ(deliveries.first().state, c.state);
    EXPECT_EQ(deliveries.first().userInfo, payload);
    EXPECT_EQ(client.applicationIconBadgeNumber(), c.expectedBadge);
}

// kOrderPush carries a badge of 2. The badge takes it only when the state is not Active and the
// Badge type was registered; otherwise it stays at 0.
INSTANTIATE_TEST_SUITE_P(
    SsePushClient, InProcessDelivery,
    testing::Values(BadgeCase{"ActiveLeavesTheBadge", ApplicationState::Active, PushNotificationType::Badge, 0},
                    BadgeCase{"InactiveSetsIt", ApplicationState::Inactive, PushNotificationType::Badge, 2},
                    BadgeCase{"BackgroundSetsIt", ApplicationState::Background,
                              PushNotificationType::Badge | PushNotificationType::Alert, 2},
                    BadgeCase{"WithoutTheBadgeTypeLeavesIt", ApplicationState::Background, PushNotificationType::Alert,
                              0}),
    NamedCases::ByName());

TEST_F(SsePushClientTest, FetchHandlerTakesPrecedenceAndGetsACompletion)
{
    bool completed = false;
    client.setFetchNotificationHandler([&](const QVariantMap &, ApplicationState, PushService::FetchCompletion done) {
        done(BackgroundFetchResult::NewData);
        completed = true;
    });
    // With a fetch handler set, the plain notification handler gets nothing, and the completion
    // can be called inside the handler.
    client.deliverRemoteNotification({{"extra_key", QVariantMap{{"type", 3}}}});
    EXPECT_TRUE(completed);
    EXPECT_TRUE(deliveries.isEmpty());
}

TEST_F(SsePushClientTest, BadgeNumberIsAnnouncedAndNeverNegative)
{
    QList<int> announced;
    QObject::connect(&client, &PushService::applicationIconBadgeNumberChanged, [&](int n) { announced.append(n); });
    client.setApplicationIconBadgeNumber(5);
    // Setting the same value again sends no signal; -3 is stored and announced as 0.
    client.setApplicationIconBadgeNumber(5);
    client.setApplicationIconBadgeNumber(-3);
    EXPECT_EQ(announced, (QList<int>{5, 0}));
    EXPECT_EQ(client.applicationIconBadgeNumber(), 0);
}

TEST_F(SsePushClientTest, TheDeviceTokenNeverReachesTheLog)
{
    QStringList log;
    {
        // The capture covers the paths most likely to log the token: a bad event, a dropped
        // stream, failing reconnects and a refused alias.
        LogCapture logs;
        ASSERT_NO_FATAL_FAILURE(startChannel());
        server.send("data: not json\n\n");
        server.dropStreams();
        // After the drop, reconnects get a 404; waiting for at least three stream requests means
        // some failed attempts have run, and may have logged, under capture.
        server.streamStatus = 404;
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.streamTokens.size() >= 3; }, 5000));
        server.registerStatus = 500;
        bool answered = false;
        client.setAlias(QStringLiteral("abcd1234"), [&](int, const QString &) { answered = true; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return answered; }, 5000));
        log = logs.lines();
    }
    ASSERT_FALSE(log.isEmpty()) << "the flow above should have logged something";
    for (const QString &line : log)
        EXPECT_FALSE(line.contains(QString::fromLatin1(token), Qt::CaseInsensitive)) << line.toStdString();
}
} // namespace
