#include "core/api/CallcarDto.h"
#include "core/api/CarpoolDto.h"
#include "core/api/EventDto.h"
#include "core/api/LoadingDto.h"
#include "core/api/LoginDto.h"
#include "core/api/OrderDto.h"
#include "core/api/UserInfoDto.h"
#include "core/net/AFNetworkingApi.h"
#include "core/net/AppUtil.h"
#include "core/net/Reachability.h"
#include "core/session/UserInfoCache.h"
#include "core/util/NSString_md5.h"
#include "support/FakeHttpServer.h"

#include <QRegularExpression>
#include <QTest>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

const QStringList kCommon = {"sign", "transmissionId", "deviceId", "auth", "loginUserId", "ct", "cos", "net"};

QMap<QString, QString> decodeForm(const QByteArray &body)
{
    QMap<QString, QString> fields;
    for (const QByteArray &pair : body.split('&')) {
        const int eq = pair.indexOf('=');
        if (eq > 0)
            fields.insert(QUrl::fromPercentEncoding(pair.left(eq)), QUrl::fromPercentEncoding(pair.mid(eq + 1)));
    }
    return fields;
}

struct Finished : QObject, TTModelDelegate
{
    QString tag;
    int finished = 0;
    void modelDidFinishLoad(TTModel *model) override
    {
        ++finished;
        tag = static_cast<TTUrlRequestModel *>(model)->TAG();
    }
};

class ServiceObjects : public ::testing::Test
{
public:
    void SetUp() override
    {
        AFNetworkingApi::resetForTesting();
        AFNetworkingApi::shareApi()->setBaseUrl(server.url("/zep/api"));
        server.setHandler([this](const FakeHttpServer::Request &) { return FakeHttpServer::Response{200, "application/json", reply}; });
    }
    void TearDown() override { Reachability::setOverrideForTesting(std::nullopt); }

    // Runs the call on the service object and returns what reached the server.
    template <typename Dto, typename Call>
    FakeHttpServer::Request send(Dto &dto, Call call)
    {
        Finished observer;
        dto.addDelegate(&observer);
        const qsizetype before = server.requests().size();
        call(dto);
        EXPECT_TRUE(QTest::qWaitFor([&] { return observer.finished == 1; }, 5000));
        tag = observer.tag;
        return server.requests().value(before);
    }

    FakeHttpServer server;
    QByteArray reply = R"({"code":"0000","desc":"ok","commParam":{}})";
    QString tag;
};

} // namespace

TEST_F(ServiceObjects, EachCallGoesToItsPathWithItsLabelAndFields)
{
    struct Case
    {
        QString path;
        QString tag;
        QStringList own; // fields besides the common ones
        bool common;
        std::function<FakeHttpServer::Request(ServiceObjects *)> run;
    };
    LoginDto login;
    UserInfoDto user;
    CarpoolDto carpool;
    CallcarDto callcar;
    LoadingDto loading;
    EventDto events;
    OrderDto orders;
    const QString n; // "not given"
    const std::vector<Case> cases = {
        {"mc.user.login", "?apiName=mc.user.login", {"loginName", "password"}, true,
         [&](ServiceObjects *t) { return t->send(login, [&](LoginDto &d) { d.loginWithLoginName_password_checkcode("a", "p", n); }); }},
        {"mc.user.forgotPassword", "?apiName=mc.user.forgotPassword", {"mobilePhone", "loginName", "checkcode", "newPassword", "clientType"}, true,
         [&](ServiceObjects *t) { return t->send(login, [&](LoginDto &d) { d.forgotPassworWithMobilePhone_loginName_checkcode_newPassword_clientType("1", "a", "123456", "p", "c"); }); }},
        {"mc.comm.checkcode.get", "?apiName=mc.comm.checkcode.get", {"type", "mobilePhone"}, true,
         [&](ServiceObjects *t) { return t->send(login, [&](LoginDto &d) { d.getVerifyWithType_mobilePhone("CC_FORGETPWD", "138"); }); }},
        {"mc.user.changeBind", "changeBind", {"needCode", "checkcode", "newBindPhone", "newBindEmail", "oldPassword", "newPassword", "clientType"}, true,
         [&](ServiceObjects *t) { return t->send(login, [&](LoginDto &d) { d.changeBindWithNeedCode_checkcode_oldPassword_newPassword_newBindPhone_newBindEmail_clientType("1", "c", "o", "n", "p", n, "t"); }); }},
        {"mc.salary.getPwd", "salaryPwdGet", {}, true,
         [&](ServiceObjects *t) { return t->send(login, [&](LoginDto &d) { d.salaryPwdGetWithCheckcode(n); }); }},
        {"mc.activity.bindOrder", "bindOrderGet", {"staffNo"}, true,
         [&](ServiceObjects *t) { return t->send(login, [&](LoginDto &d) { d.bindOrderGetWithStaffNo("S1"); }); }},
        {"mc.user.enrichInfo", "enrich", {"nickName", "email", "city", "birthday", "sex"}, true,
         [&](ServiceObjects *t) { return t->send(user, [&](UserInfoDto &d) { d.enrichUserInfoWithName_nickName_mobilePhone_email_sex_city_birthday_avatarMd5_checkCode("名", "nick", "138", n, n, "上海", n, "md5", "cc"); }); }},
        {"mc.feedback.add", "feedback", {"content", "moduleType", "userType", "os", "orderId", "orderType"}, true,
         [&](ServiceObjects *t) { return t->send(user, [&](UserInfoDto &d) { d.feedbackWithContent_moduleType_userType_os_orderId_orderType("c", "1", "2", "ios", "", ""); }); }},
        {"mc.salary.get", "salaryGet", {"key"}, true,
         [&](ServiceObjects *t) { return t->send(user, [&](UserInfoDto &d) { d.salaryGetWithKey("S1"); }); }},
        {"mc.carpool.list", "getListWithSeatRemain", {"seatRemain", "departTime", "qFromAddr", "qToAddr", "pageNum", "timeline", "max", "offset"}, true,
         [&](ServiceObjects *t) { return t->send(carpool, [&](CarpoolDto &d) { d.getListWithSeatRemain_departTime_qFromAddr_qToAddr_pageNum_timeline(n, "", "", "", 3, ""); }); }},
        {"mc.carpool.delete", "deleteWithCarpoolId", {"carpoolId"}, true,
         [&](ServiceObjects *t) { return t->send(carpool, [&](CarpoolDto &d) { d.deleteWithCarpoolId("7"); }); }},
        {"mc.carpool.item", "getItemWithCarpoolId", {"carpoolId"}, true,
         [&](ServiceObjects *t) { return t->send(carpool, [&](CarpoolDto &d) { d.getItemWithCarpoolId("7"); }); }},
        {"mc.carpool.add", "CarpoolAdd", {"content", "from", "fromEdit", "fromLongitude", "fromLatitude", "to", "toEdit", "toLongitude", "toLatitude", "departTime", "userMax", "spendTime", "distance"}, true,
         [&](ServiceObjects *t) { return t->send(carpool, [&](CarpoolDto &d) { d.addWithContent_from_fromEdit_fromLongitude_fromLatitude_to_toEdit_toLongitude_toLatitude_departTime_userMax_spendTime_distance("c", "f", "fe", "1", "2", "t", "te", "3", "4", "20261214100000", "3", "30", n); }); }},
        {"mc.callcar.myDrivers", "getServeredDrivers", {"type"}, true,
         [&](ServiceObjects *t) { return t->send(callcar, [&](CallcarDto &d) { d.getServeredDrivers(); }); }},
        {"mc.callcar.create", "create", {"distance", "orderType", "startTime", "persions", "prices", "from", "fromEdited", "fromLongitude", "fromLatitude", "to", "toEdited", "toLongitude", "toLatitude", "carpoolId"}, true,
         [&](ServiceObjects *t) { return t->send(callcar, [&](CallcarDto &d) { d.createWithDistance_orderType_startTime_persions_prices_from_fromEdited_fromLongitude_fromLatitude_to_toEdited_toLongitude_toLatitude_driverId_carpoolId(n, "1", "", "1", "", "f", "fe", "1", "2", "t", "te", "3", "4", n, ""); }); }},
        {"mc.comm.upgrade", "", {"pdtKey"}, false,
         [&](ServiceObjects *t) { return t->send(loading, [&](LoadingDto &d) { d.checkVersion(); }); }},
        {"mc.activity.list", "", {}, true,
         [&](ServiceObjects *t) { return t->send(events, [&](EventDto &d) { d.loadEventList(); }); }},
        {"mc.callcar.myOrders", "loadOrder", {"orderIds"}, true,
         [&](ServiceObjects *t) { return t->send(orders, [&](OrderDto &d) { d.loadOrder("11"); }); }},
        {"mc.callcar.myOrders", "loadOrderList", {"userType", "offset", "max"}, true,
         [&](ServiceObjects *t) { return t->send(orders, [&](OrderDto &d) { d.loadOrderList(2); }); }},
        {"mc.callcar.updateStatus", "updateStatus", {"userType", "orderId", "orderStatus"}, true,
         [&](ServiceObjects *t) { return t->send(orders, [&](OrderDto &d) { d.updateStatusWithUserType_orderId_orderStatus("2", "11", "-1"); }); }},
        {"mc.callcar.appraise", "appraise", {"userType", "orderId", "score"}, true,
         [&](ServiceObjects *t) { return t->send(orders, [&](OrderDto &d) { d.appraiseWithUserType_orderId_score("2", "11", "80"); }); }},
    };
    for (const Case &c : cases) {
        const auto request = c.run(this);
        EXPECT_EQ(request.target, "/zep/api/?apiName=" + c.path.toUtf8()) << c.path.toStdString();
        EXPECT_EQ(tag, c.tag) << c.path.toStdString();
        QStringList expected = c.own;
        if (c.common)
            expected += kCommon;
        expected.sort();
        EXPECT_EQ(decodeForm(request.body).keys(), expected) << c.path.toStdString() << " " << request.body.toStdString();
    }
}

TEST_F(ServiceObjects, ArgumentsNotGivenAreLeftOutOrSentEmptyAsTheCallSays)
{
    LoginDto login;
    auto fields = decodeForm(send(login, [](LoginDto &d) { d.loginWithLoginName_password_checkcode("a", "p", ""); }).body);
    EXPECT_TRUE(fields.contains("checkcode"));
    EXPECT_EQ(fields.value("checkcode"), "");

    CallcarDto callcar;
    fields = decodeForm(send(callcar, [](CallcarDto &d) {
        d.createWithDistance_orderType_startTime_persions_prices_from_fromEdited_fromLongitude_fromLatitude_to_toEdited_toLongitude_toLatitude_driverId_carpoolId(
            QString(), "1", "", "1", "", "f", "fe", "1", "2", "t", "te", "3", "4", "", "");
    }).body);
    EXPECT_EQ(fields.value("driverId", "absent"), "");
    EXPECT_EQ(fields.value("distance", "absent"), "");

    CarpoolDto carpool;
    fields = decodeForm(send(carpool, [](CarpoolDto &d) {
        d.getListWithSeatRemain_departTime_qFromAddr_qToAddr_pageNum_timeline(QString(), "", "", "", 0, "");
    }).body);
    EXPECT_EQ(fields.value("offset"), "0");
    EXPECT_EQ(fields.value("pageNum"), "0");
    EXPECT_EQ(fields.value("max"), "10");
    fields = decodeForm(send(carpool, [](CarpoolDto &d) {
        d.getListWithSeatRemain_departTime_qFromAddr_qToAddr_pageNum_timeline("1:3", "", "", "", 3, "");
    }).body);
    EXPECT_EQ(fields.value("offset"), "30");
    EXPECT_EQ(fields.value("seatRemain"), "1:3");

    OrderDto orders;
    fields = decodeForm(send(orders, [](OrderDto &d) { d.loadOrderList(2); }).body);
    EXPECT_EQ(fields.value("offset"), "20");
    EXPECT_EQ(fields.value("userType"), "2");
}

TEST_F(ServiceObjects, PasswordsTravelHashedWithTheirOwnTransmissionId)
{
    LoginDto login;
    const auto first = decodeForm(send(login, [](LoginDto &d) { d.loginWithLoginName_password_checkcode("a", "secret", QString()); }).body);
    QTest::qWait(2);
    const auto second = decodeForm(send(login, [](LoginDto &d) { d.loginWithLoginName_password_checkcode("a", "secret", QString()); }).body);
    EXPECT_EQ(first.value("password"), NSString_md5::shiftPwd("secret", first.value("transmissionId")));
    EXPECT_NE(first.value("password"), second.value("password"));
    EXPECT_FALSE(first.value("password").contains("secret"));
}

TEST_F(ServiceObjects, RepliesAreKeptPerCallAndFailuresInLastError)
{
    reply = R"({"code":"0000","desc":"ok","commParam":{},"retData":{"drivers":[{"driverId":"d1"}]}})";
    CallcarDto callcar;
    send(callcar, [](CallcarDto &d) { d.getMyDrivers(); });
    EXPECT_EQ(callcar.callcarMyDriversResponseModel.retData.drivers.value(0).driverId, "d1");
    EXPECT_TRUE(callcar.serveredDriversResponseModel.code.isEmpty());

    server.respondWith("oops", 500, "text/html");
    struct Failed : QObject, TTModelDelegate
    {
        int failed = 0;
        void model_didFailLoadWithError(TTModel *, const TTError &) override { ++failed; }
    } failed;
    callcar.addDelegate(&failed);
    callcar.getMyDrivers();
    ASSERT_TRUE(QTest::qWaitFor([&] { return failed.failed == 1; }, 5000));
    EXPECT_EQ(callcar.lastError.code, URLErrorCode::badServerResponse);
    EXPECT_EQ(callcar.callcarMyDriversResponseModel.retData.drivers.value(0).driverId, "d1");
}

TEST_F(ServiceObjects, TwoOverlappingRequestsBothReportTheLaterLabel)
{
    LoginDto login;
    Finished observer;
    login.addDelegate(&observer);
    login.salaryPwdGetWithCheckcode("1");
    login.bindOrderGetWithStaffNo("S");
    ASSERT_TRUE(QTest::qWaitFor([&] { return observer.finished == 2; }, 5000));
    EXPECT_EQ(observer.tag, "bindOrderGet");
}

TEST(CommonParam, EightFieldsFromTheSessionAndTheClock)
{
    UserInfoCache *cache = UserInfoCache::shareApi();
    cache->setLoginSign(QString());
    cache->setMcUserModel(std::nullopt);
    Reachability::setOverrideForTesting(Reachability::Link::otherOnly);
    FormFields fields = AppUtil::getCommonParam();
    EXPECT_EQ(fields.keys(), QStringList({"auth", "cos", "ct", "deviceId", "loginUserId", "net", "sign", "transmissionId"}));
    EXPECT_EQ(fields.value("sign"), "");
    EXPECT_EQ(fields.value("loginUserId"), "");
    EXPECT_EQ(fields.value("net"), "2");
    EXPECT_EQ(fields.value("ct"), "2");
    EXPECT_EQ(fields.value("cos"), "2");
    EXPECT_EQ(fields.value("deviceId").size(), 8);
    EXPECT_EQ(fields.value("deviceId"), cache->uniqueAppInstanceIdentifier().left(8));
    EXPECT_TRUE(QRegularExpression("^.{8}\\d{17}$").match(fields.value("transmissionId")).hasMatch());
    EXPECT_TRUE(fields.value("transmissionId").mid(8, 4) == QDate::currentDate().toString("yyyy"));

    McUserModel user;
    user.userId = "u7";
    cache->setMcUserModel(user);
    cache->setLoginSign("the-sign");
    Reachability::setOverrideForTesting(Reachability::Link::wifi);
    fields = AppUtil::getCommonParam();
    EXPECT_EQ(fields.value("loginUserId"), "u7");
    EXPECT_EQ(fields.value("sign"), "the-sign");
    EXPECT_EQ(fields.value("net"), "1");
    cache->setLoginSign(QString());
    cache->setMcUserModel(std::nullopt);
    Reachability::setOverrideForTesting(std::nullopt);
}
