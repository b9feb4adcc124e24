/*
 * Drives pushes end to end through a RecordingAppDelegate launched against the devserver or a
 * FakeHttpServer. Payloads arrive either through the server's push channel or straight through
 * deliverRemoteNotification. The tests then check what is stored, which banners the fake
 * notification service shows, which screen ends on top and which order lookups are sent. setState
 * fixes the application state the push client reads, and that state decides between a banner and
 * opening at once. An order push leads to a myOrders request whose reply decides between the order
 * screen and an alert. Further tests cover the storage rules for messages, the icon badge, and
 * keeping the device token and session sign out of the logs.
 */
#include "ShellTestSupport.h"

#include "support/FakeHttpServer.h"
#include "support/FakeNotificationService.h"
#include "support/NamedCases.h"

#include "core/net/AppUtil.h"
#include "platform/push/DesktopNotifier.h"
#include "platform/push/DeviceTokenStore.h"
#include "platform/push/SsePushClient.h"

#include <QDir>

namespace {

using namespace ShellTest;

class PushTest : public AppTest
{
protected:
    // Messages pushed in the background go to the desktop's notification service.
    NotificationBusLock notificationBus;

    // qobject_cast gives null when the delegate's push service is not an SsePushClient.
    SsePushClient *push() const { return qobject_cast<SsePushClient *>(delegate->pushService()); }

    // A type 3 payload whose msg is placed as given, so a test can pass msg as a map or as text.
    static QVariantMap messagePayload(const QVariant &msg)
    {
        return {{"aps", QVariantMap{{"alert", "新消息"}}}, {"extra_key", QVariantMap{{"type", 3}, {"msg", msg}}}};
    }
    // A type 4 payload with type as text and the order number under msg's oid.
    static QVariantMap orderPayload(const QString &orderId)
    {
        return {{"extra_key", QVariantMap{{"type", "4"}, {"msg", QVariantMap{{"oid", orderId}}}}}};
    }

    void setState(ApplicationState state)
    {
        // Replaces the client's state source with a lambda fixed to one state, so a delivery
        // behaves as if the application were in front or in the background.
        push()->setApplicationStateSource([state] { return state; });
    }

    // The title of the screen on top of the stack presented last.
    QString topTitle() const
    {
        // With no navigation controller at the root, or an empty stack, the title is empty.
        auto *nav = qobject_cast<NavigationController *>(delegate->appRootViewController());
        return nav && nav->topViewController() ? nav->topViewController()->title() : QString();
    }
};

TEST_F(PushTest, MessageAndOrderArriveThroughThePushChannel)
{
    // Created before sign-in so the alias result line logged during sign-in is captured.
    LogCapture logs;
    ASSERT_NO_FATAL_FAILURE(signInToHome("13800000001"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return push()->isChannelConnected(); }, kWaitMs));
    // The drawer files the signed-in user under their alias itself; nothing here sets one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return logs.contains("push alias set with result"); }, kWaitMs));
    // The logged result must be the success code, not merely some alias result.
    EXPECT_TRUE(logs.contains(QStringLiteral("push alias set with result %1").arg(PushService::AliasSucceeded)))
        << logs.all().toStdString();
    // In the background a message has to wait behind a banner instead of opening.
    setState(ApplicationState::Background);
    // Must be registered on the bus before the push is sent, or no banner could be shown.
    FakeNotificationService banners;
    ASSERT_TRUE(banners.isRegistered());

    // On the server side the fields are flat (type, title, msg, url); the application receives
    // them through the channel.
    ASSERT_TRUE(server.pushToUser(
        "13800000001",
        {{"type", "3"}, {"title", "团建通知"}, {"msg", "周五下午团建"}, {"url", "http://example.com/a"}}));
    // The banner comes first; activating it opens the message.
    ASSERT_TRUE(QTest::qWaitFor([&] { return delegate->notifier()->pendingCount() == 1; }, kWaitMs));
    // Nothing opens until the banner is activated.
    EXPECT_TRUE(delegate->shownMessageTitles.isEmpty());
    // Under the application's name and icon, as its window shows them.
    EXPECT_EQ(banners.banners().first().appName, "员工用车");
    EXPECT_EQ(banners.banners().first().appIcon, "staffride");
    EXPECT_EQ(banners.banners().first().hints.value("desktop-entry").toString(), "staffride");
    // Activating the banner is the step that makes the delegate open the message screen.
    banners.activate(banners.banners().first().id);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !delegate->shownMessageTitles.isEmpty(); }, kWaitMs));
    EXPECT_EQ(delegate->shownMessageTitles, QStringList{"团建通知"});
    // The title comes from the plain screen RecordingAppDelegate builds, prefixed with "message ".
    EXPECT_EQ(topTitle(), "message 团建通知");
    const auto messages = storedMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.front()->msg, "周五下午团建");
    // Stored unread, under the signed-in user's staff number, with a time in the shown format.
    EXPECT_EQ(messages.front()->read, "0");
    EXPECT_EQ(messages.front()->staffNo, "S0001");
    EXPECT_TRUE(QDateTime::fromString(messages.front()->time, "yyyy-MM-dd HH:mm:ss").isValid());
    // The id handed to the screen is the stored row's id.
    EXPECT_EQ(delegate->shownMessageIds, QList<QVariant>{messages.front()->id});

    // Unlike the message, the order opens without any banner activation, even though the state is
    // still background.
    ASSERT_TRUE(server.pushToUser("13800000001", {{"type", "4"}, {"orderId", "5"}}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !delegate->shownOrderIds.isEmpty(); }, kWaitMs));
    EXPECT_EQ(delegate->shownOrderIds, QStringList{"5"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return topTitle() == "order 5"; }, kWaitMs));
    // Exactly one myOrders call, carrying orderIds 5, shows the order was looked up by its pushed
    // number.
    const auto calls = callsTo(server, "mc.callcar.myOrders");
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls.first().value("orderIds"), "5");
}

// An order lookup that yields no order: the fake reply's HTTP status and body, and the alert text
// expected.
struct OrderNoticeCase
{
    std::string name;
    int status;
    const char *reply;
    const char *notice;
};

void PrintTo(const OrderNoticeCase &c, std::ostream *out)
{
    *out << c.name;
}

class OrderReplies : public PushTest, public ::testing::WithParamInterface<OrderNoticeCase>
{};

TEST_P(OrderReplies, ThatShowNoOrderEndInTheirNotice)
{
    const OrderNoticeCase &c = GetParam();
    FakeHttpServer fake;
    // Only myOrders gets the case's reply; every other call gets a success with an empty upgrade,
    // so the launch goes on.
    fake.setHandler([&](const FakeHttpServer::Request &request) {
        FakeHttpServer::Response response;
        if (request.target.contains("mc.callcar.myOrders")) {
            response.status = c.status;
            response.body = c.reply;
        } else {
            response.body = R"({"code":"0000","desc":"","commParam":{},"retData":{"upgrade":{}}})";
        }
        return response;
    });
    launch(fake.url());
    // No sign-in and no channel here: the payload is handed straight to the client.
    push()->deliverRemoteNotification(orderPayload("12"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !alertMessages().isEmpty(); }, kWaitMs));
    EXPECT_EQ(alertMessages(), QStringList{QString::fromUtf8(c.notice)});
    // An alert instead of the order screen, and no order detail requested.
    EXPECT_TRUE(delegate->shownOrderIds.isEmpty());
}

// An empty orders list, a refusal code and an HTTP 500 each give their own notice; the refusal
// shows the server's desc exactly as sent.
INSTANTIATE_TEST_SUITE_P(
    PushTest, OrderReplies,
    ::testing::Values(OrderNoticeCase{"NoOrderFound", 200,
                                      R"({"code":"0000","desc":"","commParam":{},"retData":{"orders":[]}})",
                                      "订单号有错"},
                      OrderNoticeCase{"Refused", 200,
                                      R"({"code":"0301","desc":"没有这个订单","commParam":{},"retData":{"orders":[]}})",
                                      "没有这个订单"},
                      OrderNoticeCase{"ServerError", 500, R"({"code":"9999"})", "网络请求失败"}),
    NamedCases::ByName());

TEST_F(PushTest, OrderPayloadWithoutANumberAsksForNoOrderAndSaysSo)
{
    FakeHttpServer fake;
    fake.setHandler([](const FakeHttpServer::Request &request) {
        FakeHttpServer::Response response;
        response.body = request.target.contains("mc.callcar.myOrders")
                            ? R"({"code":"0000","desc":"","commParam":{},"retData":{"orders":[]}})"
                            : R"({"code":"0000","desc":"","commParam":{},"retData":{"upgrade":{}}})";
        return response;
    });
    launch(fake.url());
    // Type 4 with no msg, so the payload carries no order number.
    push()->deliverRemoteNotification({{"extra_key", QVariantMap{{"type", 4}}}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !alertMessages().isEmpty(); }, kWaitMs));
    EXPECT_EQ(alertMessages(), QStringList{"订单号有错"});
    QByteArray body;
    for (const FakeHttpServer::Request &request : fake.requests()) {
        if (request.target.contains("mc.callcar.myOrders"))
            body = request.body;
    }
    // The common fields alone, and no empty order number among them.
    QStringList names;
    // Collects the field names of the form-encoded body, that is the text before each '='.
    for (const QByteArray &field : body.split('&'))
        names.append(QString::fromLatin1(field.left(field.indexOf('='))));
    // Compared as lists, so the order of the names counts as well as the set.
    EXPECT_EQ(names, AppUtil::getCommonParam().keys()) << body.toStdString();
    EXPECT_FALSE(body.contains("orderIds")) << body.toStdString();
}

TEST_F(PushTest, OrderAfterALaunchByNotificationIsShownAndLaterOnesAtOnce)
{
    FakeHttpServer fake;
    fake.setHandler([](const FakeHttpServer::Request &request) {
        FakeHttpServer::Response response;
        response.body = request.target.contains("mc.callcar.myOrders")
                            ? R"({"code":"0000","desc":"","commParam":{},"retData":{"orders":[{"orderId":"12"}]}})"
                            : R"({"code":"0000","desc":"","commParam":{},"retData":{"upgrade":{}}})";
        return response;
    });
    // The launch options carry the same order payload, so the application counts as started by a
    // notification until that order is shown.
    launch(fake.url(), {{"remoteNotification", orderPayload("12")}});
    EXPECT_FALSE(delegate->isLaunchFromIcon());
    // Between them, the launch option and this delivery must produce exactly one myOrders request.
    push()->deliverRemoteNotification(orderPayload("12"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return topTitle() == "order 12"; }, kWaitMs));
    // Showing the order resets the launch flag to the icon state.
    EXPECT_TRUE(delegate->isLaunchFromIcon());
    QStringList bodies;
    for (const FakeHttpServer::Request &request : fake.requests()) {
        if (request.target.contains("mc.callcar.myOrders"))
            bodies.append(QString::fromUtf8(request.body));
    }
    ASSERT_EQ(bodies.size(), 1);
    EXPECT_TRUE(bodies.first().contains("orderIds=12")) << bodies.first().toStdString();
}

TEST_F(PushTest, MessageWithoutUsableFieldsIsNeitherStoredNorShown)
{
    launch();
    setState(ApplicationState::Background);
    // First msg text that is no JSON object, then a payload with no msg at all; neither may give a
    // stored row or a shown message.
    push()->deliverRemoteNotification(messagePayload(QStringLiteral("not a json object")));
    push()->deliverRemoteNotification({{"extra_key", QVariantMap{{"type", 3}}}});
    EXPECT_TRUE(storedMessages().empty());
    EXPECT_TRUE(delegate->shownMessageIds.isEmpty());
}

struct RefusedMessageCase
{
    std::string name;
    // Whether a fake notification service is on the bus during the run.
    bool bannerService;
};

void PrintTo(const RefusedMessageCase &c, std::ostream *out)
{
    *out << c.name;
}

class MessagesTheStoreRefuses : public PushTest, public ::testing::WithParamInterface<RefusedMessageCase>
{};

// A message the store cannot keep is in no list to wait in: even in front it is announced by a
// banner, or, with no banner to show, opened at once.
TEST_P(MessagesTheStoreRefuses, AreAnnouncedAllTheSame)
{
    // Optional, so the fake service exists only in the banner case; the other case waits until no
    // service is registered.
    std::optional<FakeNotificationService> banners;
    if (GetParam().bannerService) {
        banners.emplace();
        ASSERT_TRUE(banners->isRegistered());
    } else {
        ASSERT_TRUE(FakeNotificationService::waitUntilAbsent());
    }
    launch();
    // In front, yet the banner case still expects a banner.
    setState(ApplicationState::Active);
    // A database in a folder that is not there refuses every write.
    FmdbormShareApi::shareApi()->initDatabaseWithPath(QDir(AppDelegate::documentFilePath("gone")).filePath("wynDb"));
    // Capture starts after the database is broken, so the lines checked belong to the delivery.
    LogCapture logs;
    push()->deliverRemoteNotification(messagePayload(QVariantMap{{"title", "存不下"}, {"msg", "仍要送到"}}));
    EXPECT_TRUE(logs.contains("push message could not be stored")) << logs.all().toStdString();

    if (banners) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return delegate->notifier()->pendingCount() == 1; }, kWaitMs));
        EXPECT_EQ(banners->banners().first().summary, "存不下");
        EXPECT_EQ(banners->banners().first().body, "仍要送到");
        EXPECT_TRUE(delegate->shownMessageTitles.isEmpty());
        banners->activate(banners->banners().first().id);
    }
    // Reached by activating the banner in one case and directly in the other.
    ASSERT_TRUE(QTest::qWaitFor([&] { return topTitle() == "message 存不下"; }, kWaitMs));
    EXPECT_EQ(delegate->shownMessageTitles, QStringList{"存不下"});
    // An invalid id shows that no stored row backs the message.
    EXPECT_FALSE(delegate->shownMessageIds.first().isValid());
}

INSTANTIATE_TEST_SUITE_P(PushTest, MessagesTheStoreRefuses,
                         ::testing::Values(RefusedMessageCase{"ByTheBanner", true},
                                           RefusedMessageCase{"AtOnceWithoutABannerService", false}),
                         NamedCases::ByName());

TEST_F(PushTest, PayloadIdAndStaffNoAreReplacedAndMessagesWaitUntilOpened)
{
    launch();
    // Two rounds: signed in and in the background, then signed out and in front.
    const struct
    {
        std::optional<QString> signedInStaffNo;
        ApplicationState state;
    } cases[] = {
        {QStringLiteral("S0001"), ApplicationState::Background},
        {std::nullopt, ApplicationState::Active},
    };
    for (const auto &c : cases) {
        std::optional<McUserModel> user;
        if (c.signedInStaffNo) {
            user = McUserModel();
            user->staffNo = *c.signedInStaffNo;
        }
        // An empty optional clears the cached user, so the second round must store an empty staff
        // number.
        UserInfoCache::shareApi()->setMcUserModel(user);
        setState(c.state);
        delegate->shownMessageIds.clear();
        push()->deliverRemoteNotification(
            messagePayload(QStringLiteral(R"({"id":77,"staffNo":"S9999","title":"标题","read":"1"})")));
        const auto messages = storedMessages();
        ASSERT_FALSE(messages.empty());
        // back() is this round's row, since storedMessages lists the oldest first.
        const MessageDto &stored = *messages.back();
        EXPECT_NE(stored.id.toLongLong(), 77);
        EXPECT_EQ(stored.staffNo, c.signedInStaffNo.value_or(QString()));
        EXPECT_EQ(stored.read, "0");
        // Only the user's tap on a banner opens a message.
        EXPECT_TRUE(delegate->shownMessageIds.isEmpty());
    }
    // One row per round, and the second did not replace the first.
    EXPECT_EQ(storedMessages().size(), 2u);
}

TEST_F(PushTest, BadgeIsClearedInFrontAndByThePlainEntryOnly)
{
    launch();
    bool newData = false;
    push()->setApplicationIconBadgeNumber(5);
    // The entry with a fetch handler reports new data but leaves the badge at 5.
    delegate->application_didReceiveRemoteNotification_fetchCompletionHandler(
        {}, ApplicationState::Background,
        [&](BackgroundFetchResult result) { newData = result == BackgroundFetchResult::NewData; });
    EXPECT_TRUE(newData);
    EXPECT_EQ(push()->applicationIconBadgeNumber(), 5);
    // The plain entry clears the badge, and coming to the front clears it too.
    delegate->application_didReceiveRemoteNotification({}, ApplicationState::Background);
    EXPECT_EQ(push()->applicationIconBadgeNumber(), 0);
    push()->setApplicationIconBadgeNumber(3);
    delegate->applicationWillEnterForeground();
    EXPECT_EQ(push()->applicationIconBadgeNumber(), 0);
}

TEST_F(PushTest, DeviceTokenIsNeverLogged)
{
    LogCapture logs;
    // The channel opens once signed in, its address carrying the token and the session sign.
    ASSERT_NO_FATAL_FAILURE(signInToHome("13800000001"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return push()->isChannelConnected(); }, kWaitMs));
    // The same token the channel used, read back from its store.
    const QByteArray token = DeviceTokenStore::loadOrCreate();
    ASSERT_FALSE(token.isEmpty());
    // Neither the raw form nor the hex form may appear in any log line.
    EXPECT_FALSE(logs.contains(QString::fromLatin1(token))) << logs.all().toStdString();
    EXPECT_FALSE(logs.contains(QString::fromLatin1(token.toHex())));
    const QString sign = UserInfoCache::shareApi()->loginSign();
    // An empty sign would make the check below pass trivially.
    ASSERT_FALSE(sign.isEmpty());
    EXPECT_FALSE(logs.contains(sign));
}

} // namespace
