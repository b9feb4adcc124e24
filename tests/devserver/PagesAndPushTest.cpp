// The server's pages and pictures, the push channel, feedback and activities, and state kept
// across restarts.

#include "RawHttp.h"
#include "ServerSuite.h"

#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Adds to ServerSuite one helper that binds push tokens.
class PagesAndPushTest : public ServerSuite
{
protected:
    // The HTTP status of binding token to alias as the user of sign.
    static int registerPush(const QString &sign, const QString &token, const QString &alias)
    {
        // Posts the form through the raw post path and returns only the HTTP status, which the
        // tests compare with 200, 401 or 403.
        return server
            ->postRaw("/push/register",
                      DevServerProcess::formBody({{"token", token}, {"alias", alias}, {"sign", sign}}))
            .status;
    }
};

// One device's server-sent-events stream, opened with the sign of its user, collecting the JSON
// of each "data:" line.
class PushStream
{
public:
    // The token and sign are put into the query as they are, and the stream starts at once.
    PushStream(const QString &rootUrl, const QString &token, const QString &sign)
    {
        QNetworkRequest request(QUrl(rootUrl + "/push/stream?token=" + token + "&sign=" + sign));
        // The reply belongs to m_reply; the manager is only asked to start the request.
        m_reply.reset(m_network.get(request));
        // finished comes when the server closes or refuses the stream, so tests wait on ended in
        // either case.
        QObject::connect(m_reply.get(), &QNetworkReply::finished, [this] { ended = true; });
        // One readyRead may bring part of an event or several events; bytes pile up in m_buffer
        // and only events ended by a blank line are taken out.
        QObject::connect(m_reply.get(), &QNetworkReply::readyRead, [this] {
            m_buffer += m_reply->readAll();
            qsizetype end;
            while ((end = m_buffer.indexOf("\n\n")) >= 0) {
                const QByteArray event = m_buffer.left(end);
                // Removes the event and its two newlines, leaving any unfinished next event in the
                // buffer.
                m_buffer.remove(0, end + 2);
                // A comment line, which starts with ':', marks the stream as open; tests wait for
                // it before binding a token or pushing.
                if (event.startsWith(":"))
                    opened = true;
                else if (event.startsWith("data: "))
                    events.append(QJsonDocument::fromJson(event.mid(6)).object());
            }
        });
    }
    // Aborting the request closes the connection, so the server sees the device go away when the
    // object leaves scope.
    ~PushStream() { m_reply->abort(); }

    // Read from the reply's attribute; it is 0 until the response headers have come.
    int status() const { return m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(); }

    bool opened = false;
    bool ended = false;
    QList<QJsonObject> events;

private:
    // Declared before m_reply, so the reply is destroyed before its manager, as members go in
    // reverse order.
    QNetworkAccessManager m_network;
    std::unique_ptr<QNetworkReply> m_reply;
    QByteArray m_buffer;
};

} // namespace

TEST_F(PagesAndPushTest, WebPagesAreChineseHtml)
{
    // Each of these paths must serve an HTML page declared as UTF-8.
    for (const char *path : {"/resource/QUNDE.htm", "/resource/FAQ_STAFF.htm", "/zep/zepVer/list/staff"}) {
        const auto page = server->get(path);
        EXPECT_EQ(page.status, 200) << path;
        EXPECT_TRUE(page.contentType.startsWith("text/html")) << path;
        EXPECT_TRUE(page.body.contains("<html") && page.body.contains("charset=\"utf-8\"")) << path;
    }
    // A resource that does not exist gets 404.
    EXPECT_EQ(server->get("/resource/nothing.htm").status, 404);
}

TEST_F(PagesAndPushTest, DownloadQrCodeIsAPngImage)
{
    const auto qr = server->get("/resource/app/downStaff.png");
    ASSERT_EQ(qr.status, 200);
    EXPECT_EQ(qr.contentType, "image/png");
    const QImage image = QImage::fromData(qr.body, "PNG");
    ASSERT_FALSE(image.isNull());
    // The image must be square.
    EXPECT_EQ(image.width(), image.height());
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white)); // quiet zone
    // Finder pattern: the top-left module past the quiet zone is dark.
    EXPECT_EQ(image.pixelColor(4 * 8 + 1, 4 * 8 + 1), QColor(Qt::black));
}

TEST_F(PagesAndPushTest, ActivitiesCarryIntegersAndWorkingLinks)
{
    ApiClient client = signedIn(staffPhone);
    const QJsonObject list = retData(client.call("mc.activity.list"));
    // max must be a JSON number, not a string.
    EXPECT_TRUE(list["max"].isDouble());
    const QJsonArray activities = list["activityList"].toArray();
    // The test expects exactly three activities.
    ASSERT_EQ(activities.size(), 3);
    for (const auto &a : activities) {
        const QJsonObject activity = a.toObject();
        EXPECT_TRUE(activity["status"].isDouble());
        EXPECT_TRUE(activity["activityId"].isDouble());
        for (const char *link : {"linkUrl", "adPicUrl"}) {
            const QString url = activity[link].toString();
            // Each link must be absolute under the server's root, and the path after the root must
            // answer 200.
            ASSERT_TRUE(url.startsWith(server->rootUrl())) << link;
            EXPECT_EQ(server->get(url.mid(server->rootUrl().size())).status, 200) << url.toStdString();
        }
    }
}

TEST_F(PagesAndPushTest, FeedbackIsStoredAndEmptyTextRefused)
{
    ApiClient client = signedIn(staffPhone);
    const ApiClient::Fields form{{"moduleType", "MT_COMPLAINT"},
                                 {"userType", "2"},
                                 {"os", "Linux;desktop;1.0.5"},
                                 {"orderId", "7"},
                                 {"orderType", "1"}};
    // Empty content is refused even with the complaint's order fields filled in.
    EXPECT_EQ(code(client.call("mc.feedback.add", form + ApiClient::Fields{{"content", ""}})), "9004");
    EXPECT_EQ(code(client.call("mc.feedback.add", form + ApiClient::Fields{{"content", "司机态度很好"}})), "0000");
    // Longer than the HTTP library's own 8 KB limit for form bodies.
    EXPECT_EQ(code(client.call("mc.feedback.add", form + ApiClient::Fields{{"content", QString(2000, QChar(0x597D))}})),
              "0000");
}

TEST_F(PagesAndPushTest, PushesReachTheDevicesOfTheUsersAlias)
{
    const ApiClient client = signedIn(staffPhone); // the alias: the phone, then the first 8 characters of the device id
    PushStream stream(server->rootUrl(), "token-a", client.sign);
    // The stream opens before its token is bound; waiting for the opening line makes sure it
    // listens before the push below.
    ASSERT_TRUE(QTest::qWaitFor([&] { return stream.opened; }, 5000));
    // The alias is the phone followed by DEVTEST1.
    ASSERT_EQ(registerPush(client.sign, "token-a", "13800000001DEVTEST1"), 200);

    // pushToUser takes the phone, and the push goes to the devices whose tokens are bound to that
    // phone's alias.
    ASSERT_TRUE(server->pushToUser(staffPhone, {{"type", "3"}, {"title", "通知"}, {"msg", "明天放假"}, {"url", ""}}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return stream.events.size() == 1; }, 5000));
    const QJsonObject message = stream.events[0];
    // The title arrives as aps.alert, the type as the number extra_key.type, and the text nested
    // in extra_key.msg.
    EXPECT_EQ(message["aps"].toObject()["alert"].toString(), "通知");
    const QJsonObject extra = message["extra_key"].toObject();
    EXPECT_EQ(extra["type"].toInt(), 3);
    EXPECT_EQ(extra["msg"].toObject()["msg"].toString(), "明天放假");

    // A driver taking order 8 pushes a type-4 event whose msg holds the order id as the string
    // oid.
    ASSERT_TRUE(server->orderAction("8", "take"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return stream.events.size() == 2; }, 5000));
    EXPECT_EQ(stream.events[1]["extra_key"].toObject()["type"].toInt(), 4);
    EXPECT_EQ(stream.events[1]["extra_key"].toObject()["msg"].toObject()["oid"].toString(), "8");

    // Another user's push does not arrive here.
    signedIn(salaryPhone, "OTHERDEV");
    // The other user signs in with a device of their own, and this push is meant only for them.
    ASSERT_TRUE(server->pushToUser(salaryPhone, {{"type", "4"}, {"orderId", "9"}}));
    // This user's next push is the marker: the other one would have come before it.
    ASSERT_TRUE(server->pushToUser(staffPhone, {{"type", "3"}, {"title", "marker"}, {"msg", "m"}, {"url", ""}}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return stream.events.size() >= 3; }, 5000));
    // Exactly three events once the marker is in: the other user's push never reached this stream.
    EXPECT_EQ(stream.events.size(), 3);
    EXPECT_EQ(stream.events.last()["aps"].toObject()["alert"].toString(), "marker");
    // A phone with no user makes pushToUser return false.
    EXPECT_FALSE(server->pushToUser("13899999999", {{"type", "3"}}));
}

TEST_F(PagesAndPushTest, AUserKeepsTheTokensOfTheNewestFewDevicesOnly)
{
    // The app registers a new token on every start: a user's earlier ones are dropped, with
    // what waited for them and the stream of any still listening.
    const ApiClient client = signedIn(fourthPhone);
    const QString alias = "13800000004DEVTEST1";
    PushStream first(server->rootUrl(), "start-0", client.sign);
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.opened; }, 5000));
    // Thirty registrations, far more than the tokens one user keeps.
    const int starts = 30;
    for (int i = 0; i < starts; ++i)
        ASSERT_EQ(registerPush(client.sign, "start-" + QString::number(i), alias), 200) << i;
    // The server closes the stream of start-0 once that token is dropped.
    EXPECT_TRUE(QTest::qWaitFor([&] { return first.ended; }, 5000));

    // The dev push route answers with JSON that counts the devices it went to.
    const DevServerProcess::Reply pushed = server->postRaw(
        "/dev/push", DevServerProcess::formBody({{"user", fourthPhone}, {"type", "3"}, {"title", "t"}, {"msg", "m"}}));
    ASSERT_EQ(pushed.status, 200);
    // Five: the streams one user may hold open (4) and the device registering now.
    EXPECT_EQ(QJsonDocument::fromJson(pushed.body).object()["delivered"].toInt(), 5);

    // The newest device gets what waited for it.
    PushStream newest(server->rootUrl(), "start-" + QString::number(starts - 1), client.sign);
    ASSERT_TRUE(QTest::qWaitFor([&] { return newest.events.size() == 1; }, 5000));
    EXPECT_EQ(newest.events[0]["aps"].toObject()["alert"].toString(), "t");
}

TEST_F(PagesAndPushTest, OnlyASignedInUserBindsAnAliasOfTheirOwnPhone)
{
    const ApiClient client = signedIn(fourthPhone);
    struct Case
    {
        const char *name;
        QString sign;
        QString alias;
        int status;
    };
    // A missing or unknown sign gets 401; with a good sign, any alias other than the user's own
    // phone and the 8-character device part gets 403.
    const Case cases[] = {
        {"no sign", "", "13800000004DEVTEST1", 401},
        {"an old sign", "0123456789abcdef0123456789abcdef", "13800000004DEVTEST1", 401},
        {"another user's phone", client.sign, "13800000001DEVTEST1", 403},
        {"the bare phone", client.sign, "13800000004", 403},
        {"a device part too long", client.sign, "13800000004DEVTEST12", 403},
        {"own phone and device", client.sign, "13800000004DEVTEST1", 200},
    };
    for (const auto &c : cases)
        EXPECT_EQ(registerPush(c.sign, "token-own", c.alias), c.status) << c.name;
}

TEST_F(PagesAndPushTest, AStreamIsOnlyForTheSignedInOwnerOfItsToken)
{
    const ApiClient owner = signedIn(fourthPhone);
    const ApiClient other = signedIn(fifthPhone);
    ASSERT_EQ(registerPush(owner.sign, "token-owned", "13800000004DEVTEST1"), 200);
    struct Case
    {
        const char *name;
        QString token;
        QString sign;
        int status;
    };
    const Case cases[] = {
        {"no sign", "token-owned", "", 401},
        {"a sign no login issued", "token-owned", "0123456789abcdef0123456789abcdef", 401},
        {"another user's token", "token-owned", other.sign, 403},
        {"no token", "", owner.sign, 400},
        {"the owner", "token-owned", owner.sign, 200},
    };
    for (const auto &c : cases) {
        PushStream stream(server->rootUrl(), c.token, c.sign);
        // Waiting for either the opening line or the end covers the refused rows, which never
        // open.
        ASSERT_TRUE(QTest::qWaitFor([&] { return stream.opened || stream.ended; }, 5000)) << c.name;
        EXPECT_EQ(stream.status(), c.status) << c.name;
    }

    // A token bound to another user leaves its earlier owner's stream.
    PushStream stream(server->rootUrl(), "token-passed", owner.sign);
    ASSERT_TRUE(QTest::qWaitFor([&] { return stream.opened; }, 5000));
    ASSERT_EQ(registerPush(other.sign, "token-passed", "13800000005DEVTEST1"), 200);
    EXPECT_TRUE(QTest::qWaitFor([&] { return stream.ended; }, 5000));
}

TEST_F(PagesAndPushTest, AReconnectingDeviceReplacesItsStream)
{
    const ApiClient client = signedIn(fifthPhone);
    ASSERT_EQ(registerPush(client.sign, "token-again", "13800000005DEVTEST1"), 200);
    // The same request bytes are sent on each new connection.
    const QByteArray open =
        RawHttp::request("GET", "/push/stream?token=token-again&sign=" + client.sign.toLatin1(), {});
    // More times than one user may hold streams: each replaces the one before.
    std::vector<std::unique_ptr<RawHttp::Connection>> streams;
    for (int i = 0; i < 6; ++i) {
        streams.push_back(std::make_unique<RawHttp::Connection>(server->port()));
        ASSERT_EQ(RawHttp::status(streams.back()->exchange(open)), 200) << i;
        if (i == 0)
            continue;
        // The marker never comes; readUntil reads until the server closes the earlier stream or
        // five seconds pass, and the stream must then be closed.
        streams[size_t(i) - 1]->readUntil("the end", 5000);
        EXPECT_FALSE(streams[size_t(i) - 1]->isOpen()) << i;
    }
    ASSERT_TRUE(server->pushToUser(fifthPhone, {{"type", "3"}, {"title", "latest"}, {"msg", "m"}, {"url", ""}}));
    // Only the last connection is still open, and it carries the push.
    EXPECT_TRUE(streams.back()->readUntil("latest", 5000).contains("latest"));
}

TEST_F(PagesAndPushTest, AClosedStreamLeavesTheServerRunning)
{
    const ApiClient client = signedIn(fifthPhone);
    ASSERT_EQ(registerPush(client.sign, "token-gone", "13800000005DEVTEST1"), 200);
    {
        PushStream stream(server->rootUrl(), "token-gone", client.sign);
        ASSERT_TRUE(QTest::qWaitFor([&] { return stream.opened; }, 5000));
    }
    // Each push goes to the closed stream; a call answered after it shows the server lived on.
    for (int i = 0; i < 3; ++i) {
        // Each push carries a 70,000-character message.
        ASSERT_TRUE(server->pushToUser(fifthPhone, {{"type", "3"}, {"title", "t"}, {"msg", QString(70000, 'x')}}));
        EXPECT_EQ(code(server->post("mc.comm.upgrade", {{"pdtKey", "VAV_IVARI_DUR"}})), "0000");
    }
    EXPECT_TRUE(server->isRunning());
    EXPECT_EQ(code(server->post("mc.comm.upgrade", {{"pdtKey", "VAV_IVARI_DUR"}})), "0000");
}

TEST(DevServerData, StateFilesAreTheOwnersOnly)
{
    QTemporaryDir dir;
    // Two levels of directories that do not exist yet, so the server must create them with these
    // permissions.
    const QString data = dir.path() + "/new/data";
    DevServerProcess process(data);
    ASSERT_TRUE(process.isRunning());
    const auto owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // Owner, group and others (the "user" bits repeat the owner's for the owner).
    const auto all = QFileDevice::Permissions(0x7077);
    EXPECT_EQ(QFileInfo(data).permissions() & all, owner | QFileDevice::ExeOwner);
    EXPECT_EQ(QFileInfo(data + "/pictures").permissions() & all, owner | QFileDevice::ExeOwner);
    EXPECT_EQ(QFileInfo(data + "/devserver.sqlite").permissions() & all, owner);
}

TEST(DevServerData, StateSurvivesARestartAndDemoDataIsWrittenOnce)
{
    QTemporaryDir dir;
    QString sign;
    QString carpoolId;
    {
        // The first server lives only in this scope and has stopped before the second one starts
        // on the same directory.
        DevServerProcess first(dir.path());
        ASSERT_TRUE(first.isRunning());
        ApiClient client(first);
        ASSERT_EQ(code(client.login(staffPhone)), "0000");
        sign = client.sign;
        carpoolId = retData(client.call("mc.carpool.add", {{"content", "重启后还在"},
                                                           {"from", "a"},
                                                           {"fromEdit", "甲"},
                                                           {"fromLongitude", "121.4"},
                                                           {"fromLatitude", "31.2"},
                                                           {"to", "b"},
                                                           {"toEdit", "乙"},
                                                           {"toLongitude", "121.5"},
                                                           {"toLatitude", "31.3"},
                                                           {"departTime", "20300101080000"},
                                                           {"userMax", "2"},
                                                           {"spendTime", "10"},
                                                           {"distance", "1000"}}))["carpool"]
                        .toObject()["carpoolId"]
                        .toString();
        ASSERT_FALSE(carpoolId.isEmpty());
    }
    DevServerProcess second(dir.path());
    ASSERT_TRUE(second.isRunning());
    ApiClient client(second);
    // The sign from the first run is used as it is, so a sign issued before the restart still
    // works.
    client.sign = sign;
    const QJsonArray list = retData(client.call("mc.carpool.list", {{"max", "50"}}))["carpoolList"].toArray();
    // Six carpools are the demo ones and the one just added; demo data written again would make
    // the count larger.
    EXPECT_EQ(list.size(), 6);
    // The carpool added last comes first.
    EXPECT_EQ(list[0].toObject()["carpoolId"].toString(), carpoolId);
}

TEST(DevServerStreams, MoreStreamsThanWorkersLeaveEveryCallAnsweredWithinTheirBounds)
{
    // Fewer than a real server allows, but more than the 64 workers that serve the calls.
    DevServerProcess server({}, true, {"--max-streams", "70", "--max-user-streams", "16"});
    ASSERT_TRUE(server.isRunning());
    const QStringList &phones = demoPhones;
    const QStringList signs = signInEach(server, phones);
    ASSERT_FALSE(signs.contains(QString()));

    std::vector<std::unique_ptr<RawHttp::Connection>> streams;
    // Returns the status of one stream request and keeps the connection only when it got 200, so
    // accepted streams stay open to the end of the test.
    const auto open = [&](int user, int device) {
        auto connection = std::make_unique<RawHttp::Connection>(server.port());
        const QByteArray target = "/push/stream?token=t" + QByteArray::number(user) + "-" + QByteArray::number(device)
                                  + "&sign=" + signs[user].toLatin1();
        const int status = RawHttp::status(connection->exchange(RawHttp::request("GET", target, {})));
        if (status == 200)
            streams.push_back(std::move(connection));
        return status;
    };
    // Four users with 16 streams each: 64 streams.
    for (int user = 0; user < 4; ++user) {
        for (int device = 0; device < 16; ++device)
            ASSERT_EQ(open(user, device), 200) << user << " " << device;
    }
    // Sixteen is the bound for one user, so the seventeenth gets 503.
    EXPECT_EQ(open(0, 16), 503) << "a seventeenth stream of one user";
    // Six more for the fifth user bring the total to 70, the bound in all.
    for (int device = 0; device < 6; ++device)
        ASSERT_EQ(open(4, device), 200) << device;
    // The fifth user holds only 6 of 16, so this refusal comes from the bound in all.
    EXPECT_EQ(open(4, 6), 503) << "a seventy-first stream";

    // With every stream open, the calls are answered.
    for (int i = 0; i < 10; ++i)
        ASSERT_EQ(code(server.post("mc.callcar.myOrders", {{"sign", signs[0]}, {"orderIds", "1"}})), "0000") << i;
    EXPECT_EQ(server.get("/resource/QUNDE.htm").status, 200);
}
