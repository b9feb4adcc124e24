/*
 * Drives TTUrlRequestModel's POST and upload calls through the shared AFNetworkingApi against a
 * local FakeHttpServer and checks what each reply turns into. The Transport fixture resets the
 * api, points it at its own QNetworkAccessManager and server, and counts the manager's finished
 * signals to know when a reply has been handled. The tests check form encoding and URL resolution,
 * decoding into a response class, and that the handler runs before observers. They also cover the
 * 9002 sign-in-lost code, error codes for bad replies, timeouts, refused redirects, the reply size
 * cap, offline versus refused connections, and deleting the model before its reply arrives.
 */
#include "core/model/FrameworkException.h"
#include "core/net/AFNetworkingApi.h"
#include "core/net/Reachability.h"
#include "core/net/TTUrlRequestModel.h"
#include "core/wire/CarpoolListResponseModel.h"
#include "core/wire/EventListResponseModel.h"
#include "core/wire/LoginResponseModel.h"
#include "support/FakeHttpServer.h"
#include "support/NamedCases.h"
#include "support/UiTest.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Keeps the order of the events it hears and the last error, with the finish entry carrying the
// model's tag label.
struct Observer : QObject, TTModelDelegate
{
    QStringList events;
    TTError error;
    void modelDidStartLoad(TTModel *) override { events << "start"; }
    void modelDidFinishLoad(TTModel *model) override
    {
        // The cast holds because every model these tests register on is a TTUrlRequestModel.
        events << "finish:" + static_cast<TTUrlRequestModel *>(model)->TAG().label();
    }
    void model_didFailLoadWithError(TTModel *, const TTError &e) override
    {
        events << "fail";
        error = e;
    }
};

// A request object that labels its requests as a service object does.
struct LabelledRequest : TTUrlRequestModel
{
    using TTUrlRequestModel::makeTag;
};

// Response type under which an accepted reply is decoded into a LoginResponseModel and handed over
// as a QVariant.
const TTUrlRequestModel::ResponseType kLogin = TTUrlRequestModel::responseType<LoginResponseModel>();

// Smallest login reply the tests treat as accepted: code "0000" with the sign and user id fields
// checked later.
const QByteArray kLoginOk =
    R"({"code":"0000","desc":"ok","commParam":{"sign":"S"},"retData":{"mcUser":{"userId":"u1"}}})";

class Transport : public ::testing::Test
{
protected:
    // The api is shared between tests, so it is reset first to drop any timeout, base URL or
    // sign-in handler left by an earlier test.
    void SetUp() override
    {
        AFNetworkingApi::resetForTesting();
        AFNetworkingApi::shareApi()->setNetworkAccessManager(&network);
        AFNetworkingApi::shareApi()->setBaseUrl(server.url("/zep/api"));
        model.addDelegate(&observer);
    }
    void TearDown() override
    {
        // The reachability override is static, so leaving it set would make later tests see the
        // link as down.
        Reachability::setOverrideForTesting(std::nullopt);
        AFNetworkingApi::resetForTesting();
    }

    // True once `count` replies have come back and been handled: the marker for checks that
    // nothing more arrives after a reply.
    bool waitForReplies(int count, int waitMs = 5000)
    {
        // qWaitFor keeps the event loop running while it polls, so queued replies get delivered.
        // It returns false if waitMs passes first.
        return QTest::qWaitFor([&] { return repliesDone.count() >= count; }, waitMs);
    }

    // Posts and waits until the reply has been handled.
    [[nodiscard]] bool post(TTUrlRequestModel::ResponseType responseType, const FormFields &fields = {},
                            int waitMs = 5000)
    {
        // Counting from the current total lets a test post several times and wait for each reply
        // in turn.
        const int before = int(repliesDone.count());
        // The tag is set on every post so finish events read "finish:tag".
        model.setTAG(LabelledRequest::makeTag("tag"));
        model.POST_parameters_success_error_responseType(
            "?apiName=mc.user.login", fields,
            [this](QNetworkReply *, const QJsonValue &, const QVariant &r) {
                handlerRan = true;
                // Holds 1 when only "start" had arrived, which shows the success handler ran
                // before the observers heard the finish.
                handlerSawObserverEvents = observer.events.size();
                record = r;
            },
            [this](QNetworkReply *, const TTError &e) {
                handlerRan = true;
                handlerError = e;
            },
            responseType);
        // Marked nodiscard so each caller puts it in ASSERT_TRUE and a timed-out wait fails the
        // test.
        return waitForReplies(before + 1, waitMs);
    }

    QNetworkAccessManager network;
    // Declared after network so the spy connects to an existing manager. It counts every reply the
    // manager finishes, whichever model sent it.
    QSignalSpy repliesDone{&network, &QNetworkAccessManager::finished};
    FakeHttpServer server;
    LabelledRequest model;
    Observer observer;
    bool handlerRan = false;
    // Stays -1 unless the success handler ran.
    qsizetype handlerSawObserverEvents = -1;
    QVariant record;
    TTError handlerError;
};

} // namespace

TEST_F(Transport, FormBodyIsSortedFullyEscapedAndPostedBelowTheApiPath)
{
    server.respondWith(kLoginOk);
    // Keys go out sorted (alpha, mid, zeta). "张三" is sent as percent-encoded UTF-8, and "-._~"
    // stays as is. In zeta, "+", space, "/", "&" and "=" are all escaped, so the value cannot
    // split into another pair.
    ASSERT_TRUE(post(kLogin, {{"zeta", "a+b c/d&e=f"}, {"alpha", "张三"}, {"mid", "-._~"}}));
    ASSERT_EQ(server.requests().size(), 1);
    const auto &request = server.requests().first();
    EXPECT_EQ(request.method, "POST");
    // The base path gains a slash before the query, giving /zep/api/?apiName=….
    EXPECT_EQ(request.target, "/zep/api/?apiName=mc.user.login");
    EXPECT_EQ(request.headers.value("content-type"), "application/x-www-form-urlencoded");
    // This is the full body the three fields above must produce.
    EXPECT_EQ(request.body, "alpha=%E5%BC%A0%E4%B8%89&mid=-._~&zeta=a%2Bb%20c%2Fd%26e%3Df");
}

TEST_F(Transport, AcceptedReplyRunsTheHandlerBeforeTheObserversWithTheRecord)
{
    server.respondWith(kLoginOk, 200, "application/json; charset=utf-8");
    ASSERT_TRUE(post(kLogin));
    EXPECT_EQ(observer.events, QStringList({"start", "finish:tag"}));
    // Shows the handler ran while only "start" had been delivered.
    EXPECT_EQ(handlerSawObserverEvents, 1);
    const auto login = record.value<LoginResponseModel>();
    EXPECT_EQ(login.code, "0000");
    EXPECT_EQ(login.commParam.sign, "S");
    EXPECT_EQ(login.retData.mcUser.userId, "u1");
}

// A value of the wrong type anywhere in the reply must yield a record with every field left empty,
// while the observers still hear a normal finish.
TEST_F(Transport, RejectedReplyArrivesAsARecordWithNoFieldSet)
{
    // A value of the wrong kind deep inside must not leave code "0000" behind.
    server.respondWith(
        R"({"code":"0000","desc":"ok","commParam":{},"retData":{"max":"ten","timeline":"t","activityList":[]}})");
    model.setTAG(LabelledRequest::makeTag("tag"));
    QVariant got;
    model.POST_parameters_success_error_responseType(
        "?apiName=mc.activity.list", {}, [&](QNetworkReply *, const QJsonValue &, const QVariant &r) { got = r; }, {},
        TTUrlRequestModel::responseType<EventListResponseModel>());
    ASSERT_TRUE(waitForReplies(1));
    EXPECT_EQ(observer.events.last(), "finish:tag");
    ASSERT_TRUE(got.isValid());
    EXPECT_TRUE(got.value<EventListResponseModel>().code.isEmpty());
    EXPECT_TRUE(got.value<EventListResponseModel>().desc.isEmpty());
}

TEST_F(Transport, WithoutAReplyClassTheHandlerGetsNoRecordAndTheObserversHearTheEnd)
{
    server.respondWith(kLoginOk);
    // With no response class, the handler still runs but gets an invalid QVariant.
    ASSERT_TRUE(post(nullptr));
    EXPECT_EQ(observer.events.last(), "finish:tag");
    EXPECT_TRUE(handlerRan);
    EXPECT_FALSE(record.isValid());
}

// Code 9002 calls the installed sign-in-lost handler once and nothing else: neither request
// handler runs, and observers get no finish or fail. This holds even though retData, which this
// response class needs, is absent.
TEST_F(Transport, LostSignInGoesToTheInstalledHandlerAloneEvenWithoutThePayload)
{
    int lost = 0;
    AFNetworkingApi::shareApi()->setSignInLostHandler([&] { ++lost; });
    // The payload this class requires is missing: the code must still be seen.
    server.respondWith(R"({"code":"9002","desc":"elsewhere","commParam":{}})");
    model.setTAG(LabelledRequest::makeTag("list"));
    model.POST_parameters_success_error_responseType(
        "?apiName=mc.carpool.list", {},
        [this](QNetworkReply *, const QJsonValue &, const QVariant &) { handlerRan = true; },
        [this](QNetworkReply *, const TTError &) { handlerRan = true; },
        TTUrlRequestModel::responseType<CarpoolListResponseModel>());
    ASSERT_TRUE(waitForReplies(1));
    EXPECT_EQ(lost, 1);
    EXPECT_FALSE(handlerRan);
    EXPECT_EQ(observer.events, QStringList({"start"}));
}

// With no sign-in-lost handler, 9002 is still kept from the handlers and observers.
TEST_F(Transport, LostSignInWithoutAHandlerIsDroppedUnseen)
{
    server.respondWith(R"({"code":"9002","desc":"elsewhere","commParam":{}})");
    ASSERT_TRUE(post(kLogin));
    EXPECT_FALSE(handlerRan);
    EXPECT_EQ(observer.events, QStringList({"start"}));
}

// Without a response class the body is not checked for 9002, so the reply ends as an ordinary
// finish.
TEST_F(Transport, LostSignInCodeIsNotExaminedWithoutAReplyClass)
{
    int lost = 0;
    AFNetworkingApi::shareApi()->setSignInLostHandler([&] { ++lost; });
    server.respondWith(R"({"code":"9002","desc":"elsewhere"})");
    ASSERT_TRUE(post(nullptr));
    EXPECT_EQ(observer.events.last(), "finish:tag");
    EXPECT_EQ(lost, 0);
}

// A named bad reply and the TTError code the handler and observers must both receive.
struct FailureCase
{
    std::string name;
    FakeHttpServer::Response response;
    int code;
};

// Lets gtest print the case by its name.
void PrintTo(const FailureCase &c, std::ostream *out)
{
    *out << c.name;
}

class TransportFailure : public Transport, public ::testing::WithParamInterface<FailureCase>
{};

TEST_P(TransportFailure, CarriesThePlatformErrorCodeToTheHandlerThenTheObservers)
{
    const FailureCase &c = GetParam();
    // Returns the case's response to any request.
    server.setHandler([&](const FakeHttpServer::Request &) { return c.response; });
    ASSERT_TRUE(post(kLogin));
    EXPECT_EQ(observer.events, QStringList({"start", "fail"}));
    EXPECT_TRUE(handlerRan);
    EXPECT_EQ(handlerError.code, c.code);
    EXPECT_EQ(observer.error.code, c.code);
}

// Any status of 400 or more gives badServerResponse, even with a JSON body. An HTML type with 200
// gives cannotDecodeContentData. An unparsable or empty body gives propertyListReadCorrupt, and a
// text/javascript body is parsed as JSON, so it gives the same code.
INSTANTIATE_TEST_SUITE_P(
    Transport, TransportFailure,
    ::testing::Values(
        FailureCase{
            "Status500WithJson", {500, "application/json", R"({"code":"0000"})"}, URLErrorCode::badServerResponse},
        FailureCase{"Status404", {404, "text/html", "<html/>"}, URLErrorCode::badServerResponse},
        FailureCase{"HtmlWith200", {200, "text/html", "<html>hi</html>"}, URLErrorCode::cannotDecodeContentData},
        FailureCase{"NotJson", {200, "application/json", "{oops"}, JSONErrorCode::propertyListReadCorrupt},
        FailureCase{"EmptyBody", {200, "text/plain", ""}, JSONErrorCode::propertyListReadCorrupt},
        FailureCase{
            "TextJavascriptIsParsed", {200, "text/javascript", "{oops"}, JSONErrorCode::propertyListReadCorrupt}),
    NamedCases::ByName());

TEST_F(Transport, StalledServerTimesOut)
{
    // The default timeout is 60000 ms. It is cut to 300 so both stall kinds fail quickly: one
    // never answers at all, the other stops partway through a body.
    EXPECT_EQ(AFNetworkingApi::shareApi()->timeoutMilliseconds(), 60000);
    AFNetworkingApi::shareApi()->setTimeoutMilliseconds(300);
    const FakeHttpServer::Response stalls[] = {
        {.stall = true},
        {200, "application/json", kLoginOk, false, {}, FakeHttpServer::Response::Delivery::stallMidBody},
    };
    for (const FakeHttpServer::Response &stall : stalls) {
        // Cleared on each pass so the expectation covers only this pass's request.
        observer.events.clear();
        server.setHandler([&](const FakeHttpServer::Request &) { return stall; });
        ASSERT_TRUE(post(kLogin));
        EXPECT_EQ(observer.events, QStringList({"start", "fail"})) << int(stall.delivery);
        EXPECT_EQ(observer.error.code, URLErrorCode::timedOut) << int(stall.delivery);
    }
}

TEST_F(Transport, RedirectsAreRefusedNotFollowed)
{
    FakeHttpServer elsewhere;
    elsewhere.respondWith(kLoginOk);
    const struct
    {
        int status;
        QString location;
    } cases[] = {
        {307, elsewhere.url("/collect")}, // would post the sign-in form to another server
        {308, elsewhere.url("/collect")},
        {301, server.url("/zep/api/?apiName=mc.user.login")},
        {302, server.url("/zep/api/?apiName=mc.user.login")}, // would turn into a GET taken as the login
        {303, server.url("/zep/api/?apiName=mc.user.login")},
    };
    for (const auto &c : cases) {
        observer.events.clear();
        handlerError = {};
        // A POST gets the redirect, and anything else gets a login reply. A 301, 302 or 303 that
        // was followed as a GET would therefore end in success rather than failure.
        server.setHandler([&](const FakeHttpServer::Request &request) {
            if (request.method != "POST")
                return FakeHttpServer::Response{200, "application/json", kLoginOk};
            return FakeHttpServer::Response{
                c.status, "text/html", "<a>moved</a>", false, {{"Location", c.location.toUtf8()}}};
        });
        // A password field is posted so the cases show that the form never reaches another server.
        ASSERT_TRUE(post(kLogin, {{"loginPwd", "hash"}}));
        EXPECT_EQ(observer.events, QStringList({"start", "fail"})) << c.status;
        EXPECT_EQ(handlerError.code, URLErrorCode::badServerResponse) << c.status;
        // The error message has to name the refused status.
        EXPECT_TRUE(handlerError.message.contains(QString::number(c.status))) << handlerError.message.toStdString();
    }
    // No redirect reached the other server, and the first server got exactly one POST per case and
    // no follow-up request.
    EXPECT_TRUE(elsewhere.requests().isEmpty());
    EXPECT_EQ(server.requests().size(), std::size(cases));
    for (const FakeHttpServer::Request &request : server.requests())
        EXPECT_EQ(request.method, "POST");
}

TEST_F(Transport, UploadDoesNotFollowARedirectEither)
{
    FakeHttpServer elsewhere;
    elsewhere.respondWith(kLoginOk);
    server.setHandler([&](const FakeHttpServer::Request &) {
        return FakeHttpServer::Response{307, "", "", false, {{"Location", elsewhere.url("/collect").toUtf8()}}};
    });
    const int before = int(repliesDone.count());
    // The upload call takes its own base URL and a nullptr response type, and gets a 307 to the
    // other server.
    model.POST_baseUrl_parameters_filedatas_success_error_responseType(
        "/verazarErerEdidiz/upload", server.url("/zep/api"), {{"md5", "abc"}},
        {FileInfo{QByteArray("jpeg"), "312.jpg", "image/jpeg"}}, {}, {}, nullptr);
    ASSERT_TRUE(waitForReplies(before + 1));
    EXPECT_EQ(observer.error.code, URLErrorCode::badServerResponse);
    EXPECT_TRUE(elsewhere.requests().isEmpty());
}

namespace {

// A login reply whose text field pads it to exactly `size` bytes, with hex digits that do not
// compress much.
QByteArray loginReplyOfSize(qsizetype size)
{
    // 23 bytes of head plus 17 of tail leave size − 40 for padding, so size 100 gives 60 hex
    // digits. Seed 42 makes the body the same on every run.
    const QByteArray head = R"({"code":"0000","desc":")";
    const QByteArray tail = R"(","commParam":{}})";
    QByteArray padding(size - head.size() - tail.size(), Qt::Uninitialized);
    QRandomGenerator random(42);
    for (char &c : padding)
        c = "0123456789abcdef"[random.bounded(16)];
    return head + padding + tail;
}

// A zlib stream, as "Content-Encoding: deflate" carries it: qCompress less its length prefix.
QByteArray deflated(const QByteArray &data)
{
    // qCompress puts a 4-byte length before the zlib stream, and dropping it leaves the stream
    // alone.
    return qCompress(data, 9).mid(4);
}

} // namespace

TEST_F(Transport, ReplyUpToTheSizeCapIsAccepted)
{
    // A reply of exactly maxReplyBytes is accepted. The longer wait in the next call allows for
    // its size.
    server.respondWith(loginReplyOfSize(AFNetworkingApi::maxReplyBytes));
    ASSERT_TRUE(post(kLogin, {}, 30000));
    EXPECT_EQ(observer.events, QStringList({"start", "finish:tag"}));
    EXPECT_EQ(record.value<LoginResponseModel>().code, "0000");
}

TEST_F(Transport, ReplyPastTheSizeCapIsRefusedAsItArrives)
{
    using Delivery = FakeHttpServer::Response::Delivery;
    // Well above the wait below: a client that held on to the endless body would time out.
    AFNetworkingApi::shareApi()->setTimeoutMilliseconds(60000);
    const struct
    {
        const char *name;
        FakeHttpServer::Response response;
    } cases[] = {
        {"announced length", {200, "application/json", loginReplyOfSize(AFNetworkingApi::maxReplyBytes + 1)}},
        // Small on the wire, past the cap once unpacked.
        {"compressed",
         {200,
          "application/json",
          deflated(loginReplyOfSize(AFNetworkingApi::maxReplyBytes + 1)),
          false,
          {{"Content-Encoding", "deflate"}}}},
        {"no length, never ending",
         {200, "application/json", QByteArray(64 * 1024, ' '), false, {}, Delivery::endless}},
    };
    for (const auto &c : cases) {
        observer.events.clear();
        server.setHandler([&](const FakeHttpServer::Request &) { return c.response; });
        ASSERT_TRUE(post(kLogin, {}, 30000));
        EXPECT_EQ(observer.events, QStringList({"start", "fail"})) << c.name;
        EXPECT_EQ(observer.error.code, URLErrorCode::dataLengthExceedsMaximum) << c.name;
    }
}

TEST_F(Transport, ServerDownAndOfflineAreToldApart)
{
    // The server is destroyed when the block ends, leaving a port with nothing listening that
    // yields cannotConnectToHost.
    quint16 closedPort;
    {
        FakeHttpServer gone;
        closedPort = gone.port();
    }
    // Reset so the base URL can point at the closed port, then the test's manager is attached
    // again.
    AFNetworkingApi::resetForTesting();
    AFNetworkingApi::shareApi()->setNetworkAccessManager(&network);
    AFNetworkingApi::shareApi()->setBaseUrl(QStringLiteral("http://127.0.0.1:%1/zep/api").arg(closedPort));
    ASSERT_TRUE(post(kLogin));
    EXPECT_EQ(observer.error.code, URLErrorCode::cannotConnectToHost);

    observer.events.clear();
    // With the link forced to none, the same post reports notConnectedToInternet instead.
    Reachability::setOverrideForTesting(Reachability::Link::none);
    ASSERT_TRUE(post(kLogin));
    EXPECT_EQ(observer.error.code, URLErrorCode::notConnectedToInternet);
}

TEST_F(Transport, PostBeforeTheBaseUrlIsSetIsAProgrammingError)
{
    // After a reset no base URL is set, so the call must throw at once, before anything is sent.
    AFNetworkingApi::resetForTesting();
    try {
        model.POST_parameters_success_error_responseType("?apiName=mc.user.login", {}, {}, {}, kLogin);
        FAIL() << "no exception";
    } catch (const FrameworkException &e) {
        EXPECT_EQ(e.name(), "request exception");
        EXPECT_EQ(e.reason(), "before use must invoke setBaseUrl:(NSString *)baseUrl ");
    }
}

struct GoneCase
{
    std::string name;
    FakeHttpServer::Response response;
};

void PrintTo(const GoneCase &c, std::ostream *out)
{
    *out << c.name;
}

class ModelGone : public Transport, public ::testing::WithParamInterface<GoneCase>
{};

// The model is deleted right after posting, whether the reply then succeeds or fails. The observer
// keeps only "start", and neither handler runs.
TEST_P(ModelGone, BeforeTheReplyNobodyIsToldAndNoHandlerRuns)
{
    server.setHandler([&](const FakeHttpServer::Request &) { return GetParam().response; });
    // Plain new and delete fix the moment the model dies.
    auto *gone = new TTUrlRequestModel;
    gone->addDelegate(&observer);
    gone->POST_parameters_success_error_responseType(
        "?apiName=mc.user.login", {},
        [this](QNetworkReply *, const QJsonValue &, const QVariant &) { handlerRan = true; },
        [this](QNetworkReply *, const TTError &) { handlerRan = true; }, kLogin);
    delete gone;
    // The manager still finishes the reply, which marks when to check that nothing was delivered.
    ASSERT_TRUE(waitForReplies(1));
    EXPECT_EQ(observer.events, QStringList({"start"}));
    EXPECT_FALSE(handlerRan);
}

INSTANTIATE_TEST_SUITE_P(Transport, ModelGone,
                         ::testing::Values(GoneCase{"OnSuccess", {200, "application/json", kLoginOk}},
                                           GoneCase{"OnFailure", {500, "text/html", "<html/>"}}),
                         NamedCases::ByName());

TEST_F(Transport, UploadGoesToTheServerRootAsMultipart)
{
    // No tag is set and the response type is nullptr. So the finish label is empty and the handler
    // gets the raw JSON with no record.
    server.respondWith(R"({"code":"0000","desc":"ok","retData":{"md5":"abc"}})");
    QJsonValue raw;
    model.POST_baseUrl_parameters_filedatas_success_error_responseType(
        "/verazarErerEdidiz/upload", server.url("/zep/api"), {{"md5", "abc"}, {"apiName", "fs.file.upload"}},
        {FileInfo{QByteArray("\0\xff\xd8jpeg", 7), "312.jpg", "image/jpeg"}},
        [&](QNetworkReply *, const QJsonValue &reply, const QVariant &r) {
            raw = reply;
            EXPECT_FALSE(r.isValid());
        },
        {}, nullptr);
    ASSERT_TRUE(waitForReplies(1));
    EXPECT_EQ(observer.events, QStringList({"start", "finish:"}));
    EXPECT_EQ(raw["retData"]["md5"].toString(), "abc");
    const auto &request = server.requests().first();
    // A path starting with "/" replaces the base's /zep/api, so the upload goes to the server
    // root.
    EXPECT_EQ(request.target, "/verazarErerEdidiz/upload");
    EXPECT_TRUE(request.headers.value("content-type").startsWith("multipart/form-data; boundary="));
    const QByteArray body = request.body;
    const qsizetype apiName = body.indexOf("name=\"apiName\"");
    const qsizetype md5 = body.indexOf("name=\"md5\"");
    const qsizetype file = body.indexOf("name=\"file\"; filename=\"312.jpg\"");
    // The fields were given as md5 then apiName but appear sorted by name, with the file part
    // after them.
    EXPECT_TRUE(apiName >= 0 && md5 > apiName && file > md5) << body.toStdString();
    // Bytes such as NUL and 0xff go into the part unchanged.
    EXPECT_TRUE(body.contains(QByteArray("\0\xff\xd8jpeg", 7)));
    EXPECT_TRUE(body.contains("image/jpeg"));
}

// resolve adds a slash before a query only when the base lacks one, and a path starting with "/"
// replaces the base path.
TEST(TransportUrl, TrailingSlashRuleAndRootPaths)
{
    const QUrl base("http://h:9388/zep/api");
    EXPECT_EQ(AFNetworkingApi::resolve(base, "?apiName=x").toString(), "http://h:9388/zep/api/?apiName=x");
    EXPECT_EQ(AFNetworkingApi::resolve(QUrl("http://h:9388/zep/api/"), "?apiName=x").toString(),
              "http://h:9388/zep/api/?apiName=x");
    EXPECT_EQ(AFNetworkingApi::resolve(base, "/verazarErerEdidiz/upload").toString(),
              "http://h:9388/verazarErerEdidiz/upload");
}
