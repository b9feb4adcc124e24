// The envelope and the refusals every call shares, and the dev hooks around them.

#include "RawHttp.h"
#include "ServerSuite.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Adds nothing to ServerSuite. The tests below reach the server through the suite's server pointer
// and sign in with its signedIn helper and phone constants.
class ProtocolTest : public ServerSuite
{};

// Twenty call names, each expected to answer 9002 when the sign is missing or was never issued.
// Only EverySignedCallWithoutAValidSignGets9002 walks this list.
const QStringList signedCalls = {
    "mc.user.changeBind",  "mc.user.enrichInfo",      "mc.user.setAvatar",     "mc.user.credits",
    "mc.feedback.add",     "mc.activity.list",        "mc.activity.bindOrder", "mc.salary.getPwd",
    "mc.salary.get",       "mc.carpool.list",         "mc.carpool.item",       "mc.carpool.add",
    "mc.carpool.join",     "mc.carpool.kickout",      "mc.carpool.delete",     "mc.callcar.create",
    "mc.callcar.myOrders", "mc.callcar.updateStatus", "mc.callcar.appraise",   "mc.callcar.myDrivers"};

} // namespace

TEST_F(ProtocolTest, ReplyIsJsonEnvelopeEchoingTheCommonFields)
{
    ApiClient client(*server, QStringLiteral("ECHO0001"));
    client.sign = QStringLiteral("s");
    // Every common field is written out by hand, so that each one can be checked in the echoed
    // commParam. ct, cos and auth are sent, but their echo is not checked.
    const auto raw = server->postRaw(QStringLiteral("/zep/api/?apiName=mc.comm.upgrade"),
                                     DevServerProcess::formBody({{"pdtKey", "VAV_IVARI_DUR"},
                                                                 {"transmissionId", "T1"},
                                                                 {"deviceId", "ECHO0001"},
                                                                 {"loginUserId", "7"},
                                                                 {"sign", "s"},
                                                                 {"ct", "2"},
                                                                 {"cos", "2"},
                                                                 {"net", "1"},
                                                                 {"auth", ""}}));
    EXPECT_EQ(raw.status, 200);
    // startsWith lets a charset or other parameter follow the media type.
    EXPECT_TRUE(raw.contentType.startsWith("application/json"));
    const QJsonObject reply = QJsonDocument::fromJson(raw.body).object();
    EXPECT_EQ(code(reply), "0000");
    EXPECT_TRUE(reply["desc"].isString());
    const QJsonObject comm = reply["commParam"].toObject();
    EXPECT_EQ(comm["apiName"].toString(), "mc.comm.upgrade");
    EXPECT_EQ(comm["transmissionId"].toString(), "T1");
    EXPECT_EQ(comm["deviceId"].toString(), "ECHO0001");
    EXPECT_EQ(comm["loginUserId"].toString(), "7");
    EXPECT_EQ(comm["sign"].toString(), "s");
    EXPECT_EQ(comm["net"].toString(), "1");
    // The default version record asks for no update.
    const QJsonObject upgrade = retData(reply)["upgrade"].toObject();
    // pdtVersion must match the version the tests are built with, while newVersion and minVersion
    // come from the server's default record.
    EXPECT_EQ(upgrade["pdtVersion"].toString(), STAFFRIDE_VERSION);
    EXPECT_EQ(upgrade["newVersion"].toString(), "105");
    EXPECT_EQ(upgrade["minVersion"].toString(), "105");
}

TEST_F(ProtocolTest, UnknownApiNameIsRefused)
{
    // An empty sign is enough to reach the name check. The refusal still has the envelope, with a
    // desc that is not empty.
    const QJsonObject reply = server->post(QStringLiteral("mc.no.such"), {{"sign", ""}});
    EXPECT_EQ(code(reply), "9000");
    EXPECT_FALSE(reply["desc"].toString().isEmpty());
}

TEST_F(ProtocolTest, MalformedBodiesAreRefused)
{
    struct Case
    {
        const char *name;
        QByteArray body;
        QByteArray type;
    };
    // Each body defeats form decoding in a different way: a bad escape, an escape cut after one
    // hex digit, escapes that decode to bytes that are not UTF-8, and a JSON body with its JSON
    // type. All four must give 9001.
    const Case cases[] = {
        {"broken escape", "pdtKey=%ZZ", "application/x-www-form-urlencoded"},
        {"cut escape", "pdtKey=VAV%2", "application/x-www-form-urlencoded"},
        {"not UTF-8", "pdtKey=%FF%FE", "application/x-www-form-urlencoded"},
        {"JSON body", "{\"pdtKey\":\"VAV_IVARI_DUR\"}", "application/json"},
    };
    for (const auto &c : cases) {
        const auto raw = server->postRaw(QStringLiteral("/zep/api/?apiName=mc.comm.upgrade"), c.body, c.type);
        const QJsonObject reply = QJsonDocument::fromJson(raw.body).object();
        EXPECT_EQ(code(reply), "9001") << c.name;
        // The version reply class requires its payload, refusal or not.
        EXPECT_TRUE(retData(reply)["upgrade"].isObject()) << c.name;
    }
}

TEST_F(ProtocolTest, EverySignedCallWithoutAValidSignGets9002)
{
    // Both clients use the same device id. One has no sign, and the other has a well-formed
    // 32-hex-digit sign that the server never issued, so neither can pass the sign check.
    ApiClient anonymous(*server, QStringLiteral("ANON0001"));
    ApiClient forged(*server, QStringLiteral("ANON0001"));
    forged.sign = QStringLiteral("0123456789abcdef0123456789abcdef");
    for (const QString &api : signedCalls) {
        EXPECT_EQ(code(anonymous.call(api)), "9002") << api.toStdString();
        EXPECT_EQ(code(forged.call(api)), "9002") << api.toStdString();
    }
    // mc.comm.checkcode.get is not in signedCalls, yet these two kinds of code are still refused
    // without a sign.
    for (const char *kind : {"CC_CHANGEBIND", "CC_GETLV2KEY"}) {
        const QJsonObject reply =
            anonymous.call("mc.comm.checkcode.get", {{"type", kind}, {"mobilePhone", fifthPhone}});
        EXPECT_EQ(code(reply), "9002") << kind;
    }
}

TEST_F(ProtocolTest, ALaterLoginReplacesTheSign)
{
    // signedIn twice with the same phone must give two different signs. The first sign works
    // before the second login and gets 9002 after it, so only the newest sign is valid.
    ApiClient first = signedIn(fifthPhone);
    ASSERT_FALSE(first.sign.isEmpty());
    EXPECT_EQ(code(first.call("mc.user.credits")), "0000");
    ApiClient second = signedIn(fifthPhone);
    ASSERT_FALSE(second.sign.isEmpty());
    EXPECT_NE(first.sign, second.sign);
    EXPECT_EQ(code(first.call("mc.user.credits")), "9002");
    EXPECT_EQ(code(second.call("mc.user.credits")), "0000");
}

TEST_F(ProtocolTest, MissingFieldsAreRefusedByName)
{
    // The client is signed in so that the sign check passes and the missing field is what gets
    // refused.
    ApiClient client = signedIn(fourthPhone);
    struct Case
    {
        const char *api;
        ApiClient::Fields fields;
        const char *missing;
    };
    // Each case leaves out exactly one required field and names it in missing. For example, login
    // gets loginName but no password, and must answer 9003 with "password" inside desc.
    const Case cases[] = {
        {"mc.comm.upgrade", {}, "pdtKey"},
        {"mc.user.login", {{"loginName", fourthPhone}}, "password"},
        {"mc.comm.checkcode.get", {{"type", "CC_FORGETPWD"}}, "mobilePhone"},
        {"mc.user.forgotPassword", {{"mobilePhone", fourthPhone}, {"newPassword", "x"}}, "checkcode"},
        {"mc.carpool.item", {}, "carpoolId"},
        {"mc.carpool.join", {{"carpoolId", "1"}}, "type"},
        {"mc.carpool.kickout", {{"carpoolId", "1"}}, "userId"},
        {"mc.callcar.updateStatus", {{"orderId", "1"}}, "orderStatus"},
        {"mc.callcar.appraise", {{"orderId", "1"}}, "score"},
        {"mc.callcar.myDrivers", {}, "type"},
        {"mc.salary.get", {}, "key"},
        {"mc.feedback.add", {{"moduleType", "MT_SYS"}}, "content"},
        {"mc.user.setAvatar", {}, "avatarMd5"},
    };
    for (const auto &c : cases) {
        const QJsonObject reply = client.call(c.api, c.fields);
        EXPECT_EQ(code(reply), "9003") << c.api;
        EXPECT_TRUE(reply["desc"].toString().contains(c.missing)) << c.api;
    }
}

TEST_F(ProtocolTest, RefusalsCarryThePayloadTheirReplyClassRequires)
{
    // Every call here is refused for lack of a sign, yet each reply keeps its call's retData
    // shape. Carpool parts are objects, lists are arrays, and activity.list has a number, a string
    // and an array.
    ApiClient anonymous(*server, QStringLiteral("ANON0002"));
    const QJsonObject item = retData(anonymous.call("mc.carpool.item", {{"carpoolId", "1"}}));
    EXPECT_TRUE(item["carpool"].isObject());
    EXPECT_TRUE(item["callcarList"].isArray());
    EXPECT_TRUE(anonymous.call("mc.carpool.list")["retData"].isObject());
    EXPECT_TRUE(anonymous.call("mc.carpool.join")["retData"].isObject());
    EXPECT_TRUE(retData(anonymous.call("mc.callcar.myOrders"))["orders"].isArray());
    EXPECT_TRUE(retData(anonymous.call("mc.callcar.myDrivers"))["drivers"].isArray());
    const QJsonObject activities = retData(anonymous.call("mc.activity.list"));
    EXPECT_TRUE(activities["max"].isDouble());
    EXPECT_TRUE(activities["timeline"].isString());
    EXPECT_TRUE(activities["activityList"].isArray());
}

TEST_F(ProtocolTest, PlusIsASpaceAndEscapedPlusIsAPlus)
{
    ApiClient client = signedIn(fourthPhone);
    // The plus and escaped-plus fields are appended by hand after formBody, so that "x+y" and
    // "a%2Bb" reach the server exactly as written. enrichInfo echoes the stored user, which shows
    // how each one decoded.
    const QByteArray raw = DevServerProcess::formBody({{"sign", client.sign}}) + "&nickName=x+y&city=a%2Bb";
    const auto reply =
        QJsonDocument::fromJson(server->postRaw(QStringLiteral("/zep/api/?apiName=mc.user.enrichInfo"), raw).body)
            .object();
    ASSERT_EQ(code(reply), "0000");
    EXPECT_EQ(retData(reply)["mcUser"].toObject()["nickName"].toString(), "x y");
    EXPECT_EQ(retData(reply)["mcUser"].toObject()["city"].toString(), "a+b");
}

TEST_F(ProtocolTest, InjectedFailuresHitOnlyTheNextReplyOfThatCall)
{
    // Each failNext arms one failure for one call name. The reply right after it shows the
    // failure, and the reply after that is normal again.
    const ApiClient::Fields upgrade{{"pdtKey", "VAV_IVARI_DUR"}};
    const QByteArray body = DevServerProcess::formBody(upgrade);
    const QString path = QStringLiteral("/zep/api/?apiName=mc.comm.upgrade");

    ASSERT_TRUE(server->failNext("mc.comm.upgrade", "http500"));
    EXPECT_EQ(server->postRaw(path, body).status, 500);
    EXPECT_EQ(server->postRaw(path, body).status, 200);

    ASSERT_TRUE(server->failNext("mc.comm.upgrade", "html"));
    const auto html = server->postRaw(path, body);
    EXPECT_EQ(html.status, 200);
    // The "html" failure keeps status 200 but changes the body to an HTML page.
    EXPECT_TRUE(html.contentType.startsWith("text/html"));

    ASSERT_TRUE(server->failNext("mc.comm.upgrade", "9002"));
    EXPECT_EQ(code(server->post("mc.comm.upgrade", upgrade)), "9002");

    ASSERT_TRUE(server->failNext("mc.comm.upgrade", "delay", 300));
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(code(server->post("mc.comm.upgrade", upgrade)), "0000");
    // The bound sits below the 300 ms that was asked for, leaving slack for timer granularity.
    EXPECT_GE(timer.elapsed(), 250);

    // A failure kind the server does not know makes failNext return false.
    EXPECT_FALSE(server->failNext("mc.comm.upgrade", "explode"));
}

TEST_F(ProtocolTest, RequestLogKeepsFieldsInArrivalOrder)
{
    // The log is emptied first, so the single post below must be entry 0 and the only entry.
    ASSERT_TRUE(server->clearRequests());
    server->post("mc.comm.upgrade", {{"zeta", "1"}, {"pdtKey", "VAV_IVARI_DUR"}, {"alpha", "空 格"}});
    const QJsonArray log = server->requests();
    ASSERT_EQ(log.size(), 1);
    const QJsonObject entry = log[0].toObject();
    EXPECT_EQ(entry["apiName"].toString(), "mc.comm.upgrade");
    const QJsonArray fields = entry["fields"].toArray();
    ASSERT_EQ(fields.size(), 3);
    // Each field is logged as a [name, value] pair in the order sent, so zeta stays ahead of
    // pdtKey instead of being sorted. The Chinese value with a space comes back decoded.
    EXPECT_EQ(fields[0].toArray()[0].toString(), "zeta");
    EXPECT_EQ(fields[1].toArray()[0].toString(), "pdtKey");
    EXPECT_EQ(fields[2].toArray()[1].toString(), "空 格");
}

TEST_F(ProtocolTest, UpgradeReplyFollowsTheHook)
{
    // setUpgrade replaces the whole record. A field it is not given, such as pdtVersion,
    // disappears from the reply until resetUpgrade brings back the default with minVersion 105.
    ASSERT_TRUE(server->setUpgrade({{"minVersion", "106"},
                                    {"newVersion", "107"},
                                    {"updateDesc", "必须更新"},
                                    {"downLink", "http://example.com/app"}}));
    const QJsonObject record =
        retData(server->post("mc.comm.upgrade", {{"pdtKey", "VAV_IVARI_DUR"}}))["upgrade"].toObject();
    EXPECT_EQ(record["minVersion"].toString(), "106");
    EXPECT_EQ(record["newVersion"].toString(), "107");
    EXPECT_FALSE(record.contains("pdtVersion"));
    ASSERT_TRUE(server->resetUpgrade());
    EXPECT_EQ(retData(server->post("mc.comm.upgrade", {{"pdtKey", "VAV_IVARI_DUR"}}))["upgrade"]
                  .toObject()["minVersion"]
                  .toString(),
              "105");
    // Any pdtKey other than the expected one is refused with 9004.
    EXPECT_EQ(code(server->post("mc.comm.upgrade", {{"pdtKey", "OTHER"}})), "9004");
}

TEST(DevServerWithoutHooks, ServesNoDevRoutes)
{
    // With false as the second constructor argument, the dev hooks are off. /dev/requests is a 404
    // and failNext fails, while ordinary calls are answered as usual.
    DevServerProcess plain({}, false);
    ASSERT_TRUE(plain.isRunning());
    EXPECT_EQ(plain.get(QStringLiteral("/dev/requests")).status, 404);
    EXPECT_FALSE(plain.failNext("mc.comm.upgrade", "http500"));
    EXPECT_EQ(code(plain.post("mc.comm.upgrade", {{"pdtKey", "VAV_IVARI_DUR"}})), "0000");
}

TEST(DevServerPort, ASecondServerOnAPortInUseFailsAndTheFirstKeepsEveryCall)
{
    DevServerProcess first;
    ASSERT_TRUE(first.isRunning());
    // The sign is taken before the second process starts, so the later calls can show that the
    // first server's state survived.
    const QString sign = first.signIn(staffPhone);
    ASSERT_FALSE(sign.isEmpty());

    QTemporaryDir otherData;
    QProcess second;
    // The second server gets its own data directory, so only the port is shared with the first.
    second.start(QStringLiteral(STAFFRIDE_DEVSERVER_BIN),
                 {"--port", QString::number(first.port()), "--data", otherData.path()});
    // If the process is still running after 10 s, it did not give up on the taken port.
    ASSERT_TRUE(second.waitForFinished(10000)) << "the second server started on a port in use";
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 1);
    // The error names the exact port number. "listening" must never appear on stdout, even
    // briefly.
    EXPECT_TRUE(second.readAllStandardError().contains("port " + QByteArray::number(first.port()) + " in use"));
    EXPECT_FALSE(second.readAllStandardOutput().contains("listening"));

    // Every call still reaches the first server, which knows the sign.
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(code(first.post("mc.callcar.myOrders", {{"sign", sign}, {"orderIds", "1"}})), "0000") << i;
}

TEST_F(ProtocolTest, BodyCutShortChangesNothing)
{
    ApiClient client = signedIn(fifthPhone);
    // The trailing "&city=" sits in the part that is sent. The whole body, nickName included, must
    // still be dropped, because the declared length is never reached.
    const QByteArray body = DevServerProcess::formBody({{"sign", client.sign}, {"nickName", "半截"}}) + "&city=";
    // The client announces more than it sends, then closes its side: the body ends early.
    const QByteArray cut = RawHttp::request("POST", "/zep/api/?apiName=mc.user.enrichInfo", body,
                                            {"Content-Type: application/x-www-form-urlencoded",
                                             "Content-Length: " + QByteArray::number(body.size() + 100)});
    // Content-Length claims 100 bytes more than are sent, and then the client ends its sending
    // side. Status 0 means no HTTP reply came back at all.
    EXPECT_EQ(RawHttp::status(RawHttp::exchange(server->port(), cut, RawHttp::Ending::EndSending)), 0);

    const QJsonObject user = retData(client.login(fifthPhone))["mcUser"].toObject();
    // Logging in again shows nickName unchanged, so nothing from the partial form was applied.
    EXPECT_EQ(user["nickName"].toString(), "静静");
}

TEST_F(ProtocolTest, RefusalsKnownFromTheHeadComeBeforeTheBody)
{
    struct Case
    {
        const char *name;
        QByteArray target;
        QByteArray type;
        qint64 length;
        int status;
        const char *code; // nullptr: no JSON envelope
    };
    // Lengths sit one byte above each cap: (1 << 20) + 1 = 1048577 for forms and (10 << 20) + 1
    // for uploads. The unknown call claims exactly 1 MB and the unknown path 1 GB. None of these
    // bodies is ever sent.
    const Case cases[] = {
        {"unknown call", "/zep/api/?apiName=mc.no.such", "application/x-www-form-urlencoded", 1 << 20, 200, "9000"},
        {"form over 1 MB", "/zep/api/?apiName=mc.comm.upgrade", "application/x-www-form-urlencoded", (1 << 20) + 1, 413,
         "9006"},
        {"upload over 10 MB", "/verazarErerEdidiz/upload", "multipart/form-data; boundary=x", (10 << 20) + 1, 413,
         "9006"},
        {"unknown path", "/nowhere", "application/octet-stream", 1 << 30, 404, nullptr},
    };
    for (const auto &c : cases) {
        // Only the head is sent: the reply has to come without the body.
        const QByteArray head = RawHttp::request(
            "POST", c.target, {}, {"Content-Type: " + c.type, "Content-Length: " + QByteArray::number(c.length)});
        // The connection stays open for up to 3 s. Any reply that comes must therefore have been
        // decided from the head alone.
        const QByteArray reply = RawHttp::exchange(server->port(), head, RawHttp::Ending::KeepOpen, 3000);
        EXPECT_EQ(RawHttp::status(reply), c.status) << c.name;
        if (c.code) {
            EXPECT_EQ(code(RawHttp::json(reply)), c.code) << c.name;
        }
    }
    // A normal call afterwards shows that the abandoned heads left the server serving.
    EXPECT_EQ(code(server->post("mc.comm.upgrade", {{"pdtKey", "VAV_IVARI_DUR"}})), "0000");
}

TEST_F(ProtocolTest, FormBodyOverTheCapIsRefused)
{
    // The plain body is just over 1 MB once pdtKey and the padding field are counted, so it is
    // refused with 413 and 9006.
    const auto raw =
        server->postRaw("/zep/api/?apiName=mc.comm.upgrade", "pdtKey=VAV_IVARI_DUR&pad=" + QByteArray(1 << 20, 'x'));
    EXPECT_EQ(raw.status, 413);
    EXPECT_EQ(code(QJsonDocument::fromJson(raw.body).object()), "9006");

    // A few kilobytes that inflate past the cap while they are read.
    const QByteArray inflating = qCompress("pdtKey=VAV_IVARI_DUR&pad=" + QByteArray(8 << 20, 'x'), 9).mid(4);
    // Keeping the wire body under 64 KB means that only the inflated size can trip the cap.
    ASSERT_LT(inflating.size(), 64 * 1024);
    const QByteArray reply = RawHttp::exchange(
        server->port(),
        RawHttp::request("POST", "/zep/api/?apiName=mc.comm.upgrade", inflating,
                         {"Content-Type: application/x-www-form-urlencoded", "Content-Encoding: deflate"}));
    EXPECT_EQ(RawHttp::status(reply), 413);
    EXPECT_EQ(code(RawHttp::json(reply)), "9006");
}

TEST_F(ProtocolTest, RequestLogMasksSecrets)
{
    ASSERT_TRUE(server->clearRequests());
    ApiClient client = signedIn(staffPhone);
    client.call("mc.user.credits", {{"checkcode", "123456"}});
    client.call("mc.user.credits", {{"checkcode", ""}});
    const QJsonArray log = server->requests();
    // There are three entries: the login made by signedIn, then the two credits calls.
    ASSERT_EQ(log.size(), 3);
    // Returns the value of the first pair with that name in the given entry. If there is none, it
    // returns "(absent)", so a missing field fails differently from an empty one.
    const auto field = [&](int entry, const QString &name) {
        for (const QJsonValue &pair : log[entry]["fields"].toArray()) {
            if (pair[0].toString() == name)
                return pair[1].toString();
        }
        return QStringLiteral("(absent)");
    };
    // Secret fields that have a value are logged as "***", while loginName is logged unmasked.
    EXPECT_EQ(field(0, "password"), "***");
    EXPECT_EQ(field(0, "sign"), ""); // an empty secret stays visibly empty
    EXPECT_EQ(field(0, "loginName"), staffPhone);
    EXPECT_EQ(field(1, "sign"), "***");
    EXPECT_EQ(field(1, "checkcode"), "***");
    EXPECT_EQ(field(2, "checkcode"), "");
}

TEST_F(ProtocolTest, AHostThatIsNoHostNameIsRefusedWith400)
{
    const QByteArray form = "pdtKey=VAV_IVARI_DUR";
    const auto call = [&](const QByteArray &host) {
        // The request is built byte by byte, so the Host line carries exactly the bytes given,
        // even ones that are not valid UTF-8.
        return "POST /zep/api/?apiName=mc.comm.upgrade HTTP/1.1\r\nHost: " + host
               + "\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: "
               + QByteArray::number(form.size()) + "\r\n\r\n" + form;
    };
    const auto page = [](const QByteArray &host) {
        return "GET /resource/activity/1.htm HTTP/1.1\r\nHost: " + host + "\r\n\r\n";
    };
    struct Case
    {
        const char *name;
        QByteArray request;
        int status;
        const char *code; // nullptr: no JSON envelope
    };
    // A Host that does not decode as UTF-8 or holds a space gets 400. Calls get a 9001 envelope
    // and pages get none. A name with a port and a bracketed IPv6 address with a port are both
    // accepted.
    const Case cases[] = {
        {"call, not UTF-8", call("\xFF\xFE"), 400, "9001"},
        {"call, a space in the name", call("staff example.com"), 400, "9001"},
        {"page, not UTF-8", page("\xC0\xAF:80"), 400, nullptr},
        {"call, a name and a port", call("staff.example.com:8080"), 200, "0000"},
        {"page, an IPv6 address", page("[::1]:9388"), 200, nullptr},
    };
    for (const auto &c : cases) {
        const QByteArray reply = RawHttp::exchange(server->port(), c.request);
        EXPECT_EQ(RawHttp::status(reply), c.status) << c.name;
        if (c.code) {
            EXPECT_EQ(code(RawHttp::json(reply)), c.code) << c.name;
        }
    }
}
