/*
 * Drives each service object's calls against a FakeHttpServer and checks the request that arrives:
 * its path, the label the object reports on finishing, and the whole form body. That body includes
 * the eight common session fields and passwords sent through NSString_md5::shiftPwd, keyed by the
 * request's transmission id. The fixture points AFNetworkingApi at the server, caches a signed-in
 * user and sign, forces a wifi link, and answers every request with the member reply, so a test
 * changes reply before sending to change the answer. send and the Finished observer wait for one
 * finish and pick out the request it caused, and decodeForm turns bodies into maps so a comparison
 * also catches extra fields. The kCalls table feeds the parameterized EachCall test, and the fixed
 * tests cover stored replies, failures, labels, same-named record classes, logging and the common
 * parameters.
 */
#include "SameNamedRecord.h"
#include "core/api/CallcarDto.h"
#include "core/api/CarpoolDto.h"
#include "core/api/DtoRequest.h"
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
#include "core/wire/ResponseModel.h"
#include "support/FakeHttpServer.h"
#include "support/LogCapture.h"
#include "support/NamedCases.h"
#include "support/UiTest.h"

#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>

// Prints a tag as its quoted label, so a failed tag comparison reads as text.
void PrintTo(const RequestTag &tag, std::ostream *out)
{
    *out << '"' << tag.label().toStdString() << '"';
}

namespace {

// A reply record of this file alone; SameNamedRecord.cpp has a class of the same name.
struct PageResponseModel : public ResponseModel
{
    // The class name matches the gadget in SameNamedRecord.cpp, which holds an int pages instead;
    // extra is what the same-name test reads back.
    Q_GADGET
    Q_PROPERTY(QString extra MEMBER extra)
public:
    QString extra;
};

// Splits a form body on & and each pair at its first =, percent-decoding both sides. A pair with
// no = or with an empty name is skipped, and a repeated name keeps its last value. For example,
// "a=1&b=x%20y&c" gives a as 1 and b as "x y".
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

// Counts finishes and keeps the label the model carries at each one, read through
// TTUrlRequestModel::TAG. The static_cast requires every observed model to be a TTUrlRequestModel.
struct Finished : QObject, TTModelDelegate
{
    QString tag;
    int finished = 0;
    void modelDidFinishLoad(TTModel *model) override
    {
        ++finished;
        tag = static_cast<TTUrlRequestModel *>(model)->TAG().label();
    }
};

// The signed-in session every call below runs in, so the common fields have known values.
const QString kSign = QStringLiteral("the-sign");
// Expected as loginUserId in every request that carries the common fields.
const QString kUserId = QStringLiteral("u7");

class ServiceObjects : public ::testing::Test
{
public:
    void SetUp() override
    {
        // Resets AFNetworkingApi before pointing it at the fake server's /zep/api, so each
        // request's target starts with that path.
        AFNetworkingApi::resetForTesting();
        AFNetworkingApi::shareApi()->setBaseUrl(server.url("/zep/api"));
        // The handler reads the member reply at each request, not when it is installed, so a test
        // may change reply between calls and each later request gets the new body.
        server.setHandler([this](const FakeHttpServer::Request &) {
            return FakeHttpServer::Response{200, "application/json", reply};
        });
        McUserModel user;
        user.userId = kUserId;
        UserInfoCache::shareApi()->setMcUserModel(user);
        UserInfoCache::shareApi()->setLoginSign(kSign);
        // The link is pinned to wifi, so the common net field is "1" in every expectation.
        Reachability::setOverrideForTesting(Reachability::Link::wifi);
    }
    // Clears the cached sign, user and link override that SetUp set, so later tests see no
    // session.
    void TearDown() override
    {
        UserInfoCache::shareApi()->setLoginSign(QString());
        UserInfoCache::shareApi()->setMcUserModel(std::nullopt);
        Reachability::setOverrideForTesting(std::nullopt);
    }

    // Runs the call on the service object; the request that reached the server once the
    // observer has heard the finish, nothing when it never did.
    std::optional<FakeHttpServer::Request> send(TTUrlRequestModel &dto, const std::function<void()> &call)
    {
        Finished observer;
        dto.addDelegate(&observer);
        // Counting requests before the call lets the one new request be picked out by index
        // afterwards.
        const qsizetype before = server.requests().size();
        call();
        // Fails if no finish comes within 5000 ms, or if the call sent anything but exactly one
        // request.
        if (!QTest::qWaitFor([&] { return observer.finished == 1; }, 5000) || server.requests().size() != before + 1)
            return std::nullopt;
        // Keeps the label heard at the finish, for the test to check after send returns.
        tag = observer.tag;
        return server.requests().at(before);
    }

    FakeHttpServer server;
    // The default answer is a success envelope with no retData; tests overwrite it before sending.
    QByteArray reply = R"({"code":"0000","desc":"ok","commParam":{}})";
    // The label the last send heard, set only when send succeeds.
    QString tag;
};

// One of each service object.
struct Dtos
{
    // Each case builds a new Dtos, so every object starts without a label or a stored reply.
    LoginDto login;
    UserInfoDto user;
    CarpoolDto carpool;
    CallcarDto callcar;
    LoadingDto loading;
    EventDto events;
    OrderDto orders;
};

// A password field goes out as its transform keyed by the transmission id of its own request.
const QString kHashedPrefix = QStringLiteral("hashed:");
// Marks a field as a password. The test later swaps the marked text for NSString_md5::shiftPwd of
// the plain password and the request's transmission id, which it learns only from the sent body.
QString hashed(const QString &password)
{
    return kHashedPrefix + password;
}

struct CallCase
{
    std::string name;
    // The apiName the request's target must end with, after /zep/api/?apiName=.
    QString apiName;
    // The label the object must report at finish; it is empty where the call sets none.
    QString tag;
    // Whether the body must also carry the eight common fields; in the table below, only the
    // version check goes without them.
    bool common;
    // Makes the call and returns the object it was made on.
    std::function<TTUrlRequestModel &(Dtos &)> call;
    // The call's own fields, by value.
    QMap<QString, QString> own;
};

void PrintTo(const CallCase &c, std::ostream *out)
{
    *out << c.name;
}

// A null QString. The table shows how it differs from "": a null argument leaves some fields out,
// such as checkcode, staffNo and driverId. Others, such as email, distance and seatRemain, still
// go as empty text.
const QString n; // an argument not given

// The forms as the screens hand them over, every field with a value of its own.
const CarpoolAddRequestModel kCarpoolForm{.content = "顺路带人",
                                          .from = "上海市黄浦区人民大道200号",
                                          .fromEdit = "人民广场",
                                          .fromLongitude = "121.475164",
                                          .fromLatitude = "31.232254",
                                          .to = "上海市浦东新区世纪大道1号",
                                          .toEdit = "东方明珠",
                                          .toLongitude = "121.499718",
                                          .toLatitude = "31.239703",
                                          .departTime = "20261214083000",
                                          .userMax = "3",
                                          .spendTime = "20",
                                          .distance = "5300"};
// The body kCarpoolForm must produce, field for field; changing one needs the same change in the
// other.
const QMap<QString, QString> kCarpoolFields{{"content", "顺路带人"},
                                            {"from", "上海市黄浦区人民大道200号"},
                                            {"fromEdit", "人民广场"},
                                            {"fromLongitude", "121.475164"},
                                            {"fromLatitude", "31.232254"},
                                            {"to", "上海市浦东新区世纪大道1号"},
                                            {"toEdit", "东方明珠"},
                                            {"toLongitude", "121.499718"},
                                            {"toLatitude", "31.239703"},
                                            {"departTime", "20261214083000"},
                                            {"userMax", "3"},
                                            {"spendTime", "20"},
                                            {"distance", "5300"}};

// The same order form for each driver case; only driverId changes.
CallCarCreateRequestModel orderForm(const QString &driverId)
{
    return {.distance = "8300",
            .orderType = "2",
            .startTime = "20261214100000",
            .persions = "4",
            .prices = "35",
            .from = "上海市黄浦区人民大道200号",
            .fromEdited = "人民广场",
            .fromLongitude = "121.475164",
            .fromLatitude = "31.232254",
            .to = "上海市静安区南京西路1686号",
            .toEdited = "静安寺",
            .toLongitude = "121.445978",
            .toLatitude = "31.223814",
            .driverId = driverId,
            .carpoolId = "cp-4"};
}

// What the order form above sends; a driver field only when one is given.
QMap<QString, QString> orderFields(const std::optional<QString> &driverId)
{
    QMap<QString, QString> fields{{"distance", "8300"},
                                  {"orderType", "2"},
                                  {"startTime", "20261214100000"},
                                  {"persions", "4"},
                                  {"prices", "35"},
                                  {"from", "上海市黄浦区人民大道200号"},
                                  {"fromEdited", "人民广场"},
                                  {"fromLongitude", "121.475164"},
                                  {"fromLatitude", "31.232254"},
                                  {"to", "上海市静安区南京西路1686号"},
                                  {"toEdited", "静安寺"},
                                  {"toLongitude", "121.445978"},
                                  {"toLatitude", "31.223814"},
                                  {"carpoolId", "cp-4"}};
    // Adds driverId only when the case expects it: orderForm(n) sends none, and orderForm("")
    // sends it empty.
    if (driverId)
        fields.insert("driverId", *driverId);
    return fields;
}

// Each row holds the expected apiName and label, whether the common fields go, the call made on a
// fresh Dtos, and its own fields. The label can differ from the apiName, as changeBind for
// mc.user.changeBind shows. A row with an empty label expects the call to set none.
const CallCase kCalls[] = {
    {"Login",
     "mc.user.login",
     "?apiName=mc.user.login",
     true,
     [](Dtos &d) -> TTUrlRequestModel & {
         // A null checkcode is left out of the body entirely, and the password goes through the
         // hashed marker.
         d.login.loginWithLoginName_password_checkcode("13800000001", "pw-1", n);
         return d.login;
     },
     {{"loginName", "13800000001"}, {"password", hashed("pw-1")}}},
    {"LoginWithEmptyCheckcode",
     "mc.user.login",
     "?apiName=mc.user.login",
     true,
     [](Dtos &d) -> TTUrlRequestModel & {
         // An empty checkcode, unlike the null one above, is sent as an empty field.
         d.login.loginWithLoginName_password_checkcode("staff-2", "pw-2", "");
         return d.login;
     },
     {{"loginName", "staff-2"}, {"password", hashed("pw-2")}, {"checkcode", ""}}},
    {"ForgotPassword",
     "mc.user.forgotPassword",
     "?apiName=mc.user.forgotPassword",
     true,
     [](Dtos &d) -> TTUrlRequestModel & {
         // Only newPassword is transformed here; the checkcode and the other fields go as given.
         d.login.forgotPassworWithMobilePhone_loginName_checkcode_newPassword_clientType(
             "13900000002", "staff-9", "654321", "new-pw", "client-t");
         return d.login;
     },
     {{"mobilePhone", "13900000002"},
      {"loginName", "staff-9"},
      {"checkcode", "654321"},
      {"newPassword", hashed("new-pw")},
      {"clientType", "client-t"}}},
    {"GetVerify",
     "mc.comm.checkcode.get",
     "?apiName=mc.comm.checkcode.get",
     true,
     [](Dtos &d) -> TTUrlRequestModel & {
         d.login.getVerifyWithType_mobilePhone("CC_FORGETPWD", "13700000003");
         return d.login;
     },
     {{"type", "CC_FORGETPWD"}, {"mobilePhone", "13700000003"}}},
    {"ChangeBind",
     "mc.user.changeBind",
     "changeBind",
     true,
     [](Dtos &d) -> TTUrlRequestModel & {
         // Both passwords are transformed, and the null newBindEmail still goes as empty text.
         d.login.changeBindWithNeedCode_checkcode_oldPassword_newPassword_newBindPhone_newBindEmail_clientType(
             "1", "cc-2", "old-pw", "new-pw", "13600000004", n, "client-t");
         return d.login;
     },
     {{"needCode", "1"},
      {"checkcode", "cc-2"},
      {"oldPassword", hashed("old-pw")},
      {"newPassword", hashed("new-pw")},
      {"newBindPhone", "13600000004"},
      {"newBindEmail", ""},
      {"clientType", "client-t"}}},
    {"SalaryPwdGetWithoutCheckcode",
     "mc.salary.getPwd",
     "salaryPwdGet",
     true,
     [](Dtos &d) -> TTUrlRequestModel & {
         // With a null checkcode, the call sends nothing of its own, only the common fields.
         d.login.salaryPwdGetWithCheckcode(n);
         return d.login;
     },
     {}},
    {"SalaryPwdGetWithCheckcode",
     "mc.salary.getPwd",
     "salaryPwdGet",
     true,
     [](Dtos &d) -> TTUrlRequestModel & {
         d.login.salaryPwdGetWithCheckcode("777");
         return d.login;
     },
     {{"checkcode", "777"}}},
    {"BindOrderGet",
     "mc.activity.bindOrder",
     "bindOrderGet",
     true,
     [](Dtos &d) -> TTUrlRequestModel & {
         d.login.bindOrderGetWithStaffNo("S1");
         return d.login;
     },
     {{"staffNo", "S1"}}},
    {"BindOrderGetWithoutStaffNo",
     "mc.activity.bindOrder",
     "bindOrderGet",
     true,
     [](Dtos &d) -> TTUrlRequestModel & {
         d.login.bindOrderGetWithStaffNo(n);
         return d.login;
     },
     {}},
    {"EnrichSendsNeitherNamePhoneAvatarNorCheckcode",
     "mc.user.enrichInfo",
     "enrich",
     true,
     [](Dtos &d) -> TTUrlRequestModel & {
         // The name, phone, avatar and checkcode arguments are dropped. Only nickName, email, sex,
         // city and birthday go, the null ones as empty text.
         d.user.enrichUserInfoWithName_nickName_mobilePhone_email_sex_city_birthday_avatarMd5_checkCode(
             "名", "nick", "138", n, "1", "上海", n, "md5", "cc");
         return d.user;
     },
     {{"nickName", "nick"}, {"email", ""}, {"sex", "1"}, {"city", "上海"}, {"birthday", ""}}},
    {"Feedback",
     "mc.feedback.add",
     "feedback",
     true,
     [](Dtos &d) -> TTUrlRequestModel & {
         d.user.feedbackWithContent_moduleType_userType_os_orderId_orderType("c-1", "m-2", "u-3", "ios", "o-5", "t-6");
         return d.user;
     },
     {{"content", "c-1"},
      {"moduleType", "m-2"},
      {"userType", "u-3"},
      {"os", "ios"},
      {"orderId", "o-5"},
      {"orderType", "t-6"}}},
    {"SalaryGet",
     "mc.salary.get",
     "salaryGet",
     true,
     [](Dtos &d) -> TTUrlRequestModel & {
         d.user.salaryGetWithKey("K1");
         return d.user;
     },
     {{"key", "K1"}}},
    {"CarpoolListPage3",
     "mc.carpool.list",
     "getListWithSeatRemain",
     true,
     [](Dtos &d) -> TTUrlRequestModel & {
         // The list asks for 10 per page at offset pageNum × 10, so page 3 sends offset 30 and
         // page 0 offset 0. A null seatRemain goes as empty text.
         d.carpool.getListWithSeatRemain_departTime_qFromAddr_qToAddr_pageNum_timeline(n, "20261214", "from-a", "to-b",
                                                                                       3, "tl");
         return d.carpool;
     },
     {{"seatRemain", ""},
      {"departTime", "20261214"},
      {"qFromAddr", "from-a"},
      {"qToAddr", "to-b"},
      {"pageNum", "3"},
      {"timeline", "tl"},
      {"max", "10"},
      {"offset", "30"}}},
    {"CarpoolListPage0",
     "mc.carpool.list",
     "getListWithSeatRemain",
     true,
     [](Dtos &d) -> TTUrlRequestModel & {
         d.carpool.getListWithSeatRemain_departTime_qFromAddr_qToAddr_pageNum_timeline("1:3", "", "", "", 0, "");
         return d.carpool;
     },
     {{"seatRemain", "1:3"},
      {"departTime", ""},
      {"qFromAddr", ""},
      {"qToAddr", ""},
      {"pageNum", "0"},
      {"timeline", ""},
      {"max", "10"},
      {"offset", "0"}}},
    // The common fields go along so that the server can check who deletes.
    {"CarpoolDelete",
     "mc.carpool.delete",
     "deleteWithCarpoolId",
     true,
     [](Dtos &d) -> TTUrlRequestModel & {
         d.carpool.deleteWithCarpoolId("7");
         return d.carpool;
     },
     {{"carpoolId", "7"}}},
    {"CarpoolItem",
     "mc.carpool.item",
     "getItemWithCarpoolId",
     true,
     [](Dtos &d) -> TTUrlRequestModel & {
         d.carpool.getItemWithCarpoolId("8");
         return d.carpool;
     },
     {{"carpoolId", "8"}}},
    {"CarpoolAddWithoutDistance",
     "mc.carpool.add",
     "CarpoolAdd",
     true,
     [](Dtos &d) -> TTUrlRequestModel & {
         // The null distance is sent as an empty field, not left out.
         d.carpool
             .addWithContent_from_fromEdit_fromLongitude_fromLatitude_to_toEdit_toLongitude_toLatitude_departTime_userMax_spendTime_distance(
                 "c", "f", "fe", "121.1", "31.1", "t", "te", "121.2", "31.2", "20261214100000", "3", "30", n);
         return d.carpool;
     },
     {{"content", "c"},
      {"from", "f"},
      {"fromEdit", "fe"},
      {"fromLongitude", "121.1"},
      {"fromLatitude", "31.1"},
      {"to", "t"},
      {"toEdit", "te"},
      {"toLongitude", "121.2"},
      {"toLatitude", "31.2"},
      {"departTime", "20261214100000"},
      {"userMax", "3"},
      {"spendTime", "30"},
      {"distance", ""}}},
    {"CarpoolAddFromItsForm", "mc.carpool.add", "CarpoolAdd", true,
     [](Dtos &d) -> TTUrlRequestModel & {
         // The request-model overload must send every form field under the names kCarpoolFields
         // lists.
         d.carpool.addWithRequest(kCarpoolForm);
         return d.carpool;
     },
     kCarpoolFields},
    // The membership posts set no label.
    {"JoinAtABoardingPoint",
     "mc.carpool.join",
     "",
     true,
     [](Dtos &d) -> TTUrlRequestModel & {
         // Joining sends type "0" along with the boarding address and the position text as given.
         d.carpool.joinWithCarpoolId_boardAddr_boardPos("9", "浦东新区碧波路690号", "121.590700,31.203500", {}, {});
         return d.carpool;
     },
     {{"carpoolId", "9"}, {"type", "0"}, {"boardAddr", "浦东新区碧波路690号"}, {"boardPos", "121.590700,31.203500"}}},
    {"Quit",
     "mc.carpool.join",
     "",
     true,
     [](Dtos &d) -> TTUrlRequestModel & {
         // Quitting goes to the same apiName as joining and is told apart only by type "1". The
         // two empty arguments are the reply and failure callbacks, which
         // MembershipPostsHandTheReplyToTheCallerAndKeepTheLabel fills in.
         d.carpool.quitWithCarpoolId("9", {}, {});
         return d.carpool;
     },
     {{"carpoolId", "9"}, {"type", "1"}}},
    {"Kickout",
     "mc.carpool.kickout",
     "",
     true,
     [](Dtos &d) -> TTUrlRequestModel & {
         d.carpool.kickoutWithCarpoolId_userId("9", "u5", {}, {});
         return d.carpool;
     },
     {{"carpoolId", "9"}, {"userId", "u5"}}},
    {"ServeredDrivers",
     "mc.callcar.myDrivers",
     "getServeredDrivers",
     true,
     [](Dtos &d) -> TTUrlRequestModel & {
         // Both driver lists use mc.callcar.myDrivers and are told apart by type "1" or "2" and by
         // their labels.
         d.callcar.getServeredDrivers();
         return d.callcar;
     },
     {{"type", "1"}}},
    {"MyDrivers",
     "mc.callcar.myDrivers",
     "getMyDrivers",
     true,
     [](Dtos &d) -> TTUrlRequestModel & {
         d.callcar.getMyDrivers();
         return d.callcar;
     },
     {{"type", "2"}}},
    {"CallcarCreateWithoutDriver",
     "mc.callcar.create",
     "create",
     true,
     [](Dtos &d) -> TTUrlRequestModel & {
         // A null driverId is left out, while the empty carpoolId is still sent.
         d.callcar
             .createWithDistance_orderType_startTime_persions_prices_from_fromEdited_fromLongitude_fromLatitude_to_toEdited_toLongitude_toLatitude_driverId_carpoolId(
                 n, "1", "20261214100000", "2", "35", "f", "fe", "121.1", "31.1", "t", "te", "121.2", "31.2", n, "");
         return d.callcar;
     },
     {{"distance", ""},
      {"orderType", "1"},
      {"startTime", "20261214100000"},
      {"persions", "2"},
      {"prices", "35"},
      {"from", "f"},
      {"fromEdited", "fe"},
      {"fromLongitude", "121.1"},
      {"fromLatitude", "31.1"},
      {"to", "t"},
      {"toEdited", "te"},
      {"toLongitude", "121.2"},
      {"toLatitude", "31.2"},
      {"carpoolId", ""}}},
    {"CallcarCreateWithDriverAndCarpool",
     "mc.callcar.create",
     "create",
     true,
     [](Dtos &d) -> TTUrlRequestModel & {
         // The empty startTime and prices go as empty fields; nothing is dropped when a driver is
         // given.
         d.callcar
             .createWithDistance_orderType_startTime_persions_prices_from_fromEdited_fromLongitude_fromLatitude_to_toEdited_toLongitude_toLatitude_driverId_carpoolId(
                 "1200", "2", "", "1", "", "f", "fe", "121.1", "31.1", "t", "te", "121.2", "31.2", "d-9", "cp-4");
         return d.callcar;
     },
     {{"distance", "1200"},
      {"orderType", "2"},
      {"startTime", ""},
      {"persions", "1"},
      {"prices", ""},
      {"from", "f"},
      {"fromEdited", "fe"},
      {"fromLongitude", "121.1"},
      {"fromLatitude", "31.1"},
      {"to", "t"},
      {"toEdited", "te"},
      {"toLongitude", "121.2"},
      {"toLatitude", "31.2"},
      {"driverId", "d-9"},
      {"carpoolId", "cp-4"}}},
    {"CallcarCreateFromAFormWithoutDriver", "mc.callcar.create", "create", true,
     [](Dtos &d) -> TTUrlRequestModel & {
         d.callcar.createWithRequest(orderForm(n));
         return d.callcar;
     },
     orderFields(std::nullopt)},
    {"CallcarCreateFromAFormWithAnEmptyDriver", "mc.callcar.create", "create", true,
     [](Dtos &d) -> TTUrlRequestModel & {
         d.callcar.createWithRequest(orderForm(""));
         return d.callcar;
     },
     orderFields("")},
    {"CallcarCreateFromAFormWithADriver", "mc.callcar.create", "create", true,
     [](Dtos &d) -> TTUrlRequestModel & {
         d.callcar.createWithRequest(orderForm("d-9"));
         return d.callcar;
     },
     orderFields("d-9")},
    {"CheckVersionSendsOnlyTheClientType",
     "mc.comm.upgrade",
     "",
     false,
     [](Dtos &d) -> TTUrlRequestModel & {
         // The only call without the common fields: the body holds just pdtKey, and the object
         // sets no label.
         d.loading.checkVersion();
         return d.loading;
     },
     {{"pdtKey", "VAV_IVARI_DUR"}}},
    {"EventList",
     "mc.activity.list",
     "",
     true,
     [](Dtos &d) -> TTUrlRequestModel & {
         // The event list sends only the common fields and sets no label.
         d.events.loadEventList();
         return d.events;
     },
     {}},
    {"LoadOrder",
     "mc.callcar.myOrders",
     "loadOrder",
     true,
     [](Dtos &d) -> TTUrlRequestModel & {
         d.orders.loadOrder("11,12");
         return d.orders;
     },
     {{"orderIds", "11,12"}}},
    {"LoadOrderListPage2",
     "mc.callcar.myOrders",
     "loadOrderList",
     true,
     [](Dtos &d) -> TTUrlRequestModel & {
         // Page 2 of the order list sends offset 20 with max 10, the offset being page × max.
         d.orders.loadOrderList(2);
         return d.orders;
     },
     {{"userType", "2"}, {"offset", "20"}, {"max", "10"}}},
    {"UpdateStatus",
     "mc.callcar.updateStatus",
     "updateStatus",
     true,
     [](Dtos &d) -> TTUrlRequestModel & {
         // Order updates and appraisals pass the userType, the id and the status or score text
         // through unchanged.
         d.orders.updateStatusWithUserType_orderId_orderStatus("2", "11", "-1");
         return d.orders;
     },
     {{"userType", "2"}, {"orderId", "11"}, {"orderStatus", "-1"}}},
    {"Appraise",
     "mc.callcar.appraise",
     "appraise",
     true,
     [](Dtos &d) -> TTUrlRequestModel & {
         d.orders.appraiseWithUserType_orderId_score("3", "12", "80");
         return d.orders;
     },
     {{"userType", "3"}, {"orderId", "12"}, {"score", "80"}}},
};

// Runs the fixture once per kCalls row, each time with the fixture's fake server and session.
class EachCall : public ServiceObjects, public ::testing::WithParamInterface<CallCase>
{};

} // namespace

TEST_P(EachCall, GoesToItsPathWithItsLabelAndEveryFieldByValue)
{
    const CallCase &c = GetParam();
    Dtos dtos;
    TTUrlRequestModel *dto = nullptr;
    // The observer is attached only after the call has been made. The test therefore relies on the
    // finish being reported later, from the event loop that the wait below runs.
    Finished observer;
    const qsizetype before = server.requests().size();
    dto = &c.call(dtos);
    dto->addDelegate(&observer);
    ASSERT_TRUE(QTest::qWaitFor([&] { return observer.finished == 1; }, 5000));
    // Exactly one request must have reached the server for this call.
    ASSERT_EQ(server.requests().size(), before + 1);
    const FakeHttpServer::Request request = server.requests().at(before);

    // The target is the base path with /?apiName= and the call's apiName, so every service call
    // shares one endpoint path.
    EXPECT_EQ(request.target, "/zep/api/?apiName=" + c.apiName.toUtf8());
    EXPECT_EQ(observer.tag, c.tag);

    const QMap<QString, QString> sent = decodeForm(request.body);
    QMap<QString, QString> expected;
    // The transmission id is read back from the body because it is made per request and cannot be
    // known beforehand.
    const QString transmissionId = sent.value("transmissionId");
    // Own fields that carry the hashed marker are replaced by shiftPwd of the plain password,
    // keyed by this request's transmission id; the rest are expected verbatim.
    for (auto it = c.own.cbegin(); it != c.own.cend(); ++it) {
        expected.insert(it.key(), it.value().startsWith(kHashedPrefix)
                                      ? NSString_md5::shiftPwd(it.value().mid(kHashedPrefix.size()), transmissionId)
                                      : it.value());
    }
    if (c.common) {
        // deviceId is the first 8 characters of the cache's instance identifier, and the
        // transmission id must be that prefix followed by 17 digits.
        const QString deviceId = UserInfoCache::shareApi()->uniqueAppInstanceIdentifier().left(8);
        EXPECT_TRUE(QRegularExpression("^" + QRegularExpression::escape(deviceId) + "\\d{17}$")
                        .match(transmissionId)
                        .hasMatch())
            << transmissionId.toStdString();
        // The eight common fields: auth goes empty, ct and cos are "2", and net is "1" for the
        // wifi link that SetUp forces.
        expected.insert({{"sign", kSign},
                         {"transmissionId", transmissionId},
                         {"deviceId", deviceId},
                         {"auth", ""},
                         {"loginUserId", kUserId},
                         {"ct", "2"},
                         {"cos", "2"},
                         {"net", "1"}});
    }
    // Comparing the whole map also checks that nothing beyond the expected fields was sent; the
    // body is printed on failure.
    EXPECT_EQ(sent, expected) << request.body.toStdString();
}

INSTANTIATE_TEST_SUITE_P(ServiceObjects, EachCall, ::testing::ValuesIn(kCalls), NamedCases::ByName());

// The same password sent twice must differ in the body because each request has its own
// transmission id, and the plain text never appears.
TEST_F(ServiceObjects, PasswordsTravelHashedWithTheirOwnTransmissionId)
{
    LoginDto login;
    const auto first = send(login, [&] { login.loginWithLoginName_password_checkcode("a", "secret", QString()); });
    ASSERT_TRUE(first);
    // The next request is made in a later millisecond, so it has an id of its own.
    const QString firstId = decodeForm(first->body).value("transmissionId");
    // Waits until the common parameters would give a new transmission id, so the second request
    // cannot share the first one's id.
    ASSERT_TRUE(QTest::qWaitFor([&] { return AppUtil::getCommonParam().value("transmissionId") != firstId; }, 1000));
    const auto second = send(login, [&] { login.loginWithLoginName_password_checkcode("a", "secret", QString()); });
    ASSERT_TRUE(second);
    EXPECT_NE(decodeForm(first->body).value("password"), decodeForm(second->body).value("password"));
    EXPECT_FALSE(first->body.contains("secret"));
}

// Each call keeps its reply in its own member, so a getMyDrivers reply leaves the served-drivers
// reply empty. A failed call sets lastError and keeps the previous successful reply.
TEST_F(ServiceObjects, RepliesAreKeptPerCallAndFailuresInLastError)
{
    reply = R"({"code":"0000","desc":"ok","commParam":{},"retData":{"drivers":[{"driverId":"d1"}]}})";
    CallcarDto callcar;
    ASSERT_TRUE(send(callcar, [&] { callcar.getMyDrivers(); }));
    EXPECT_EQ(callcar.callcarMyDriversResponseModel.retData.drivers.value(0).driverId, "d1");
    EXPECT_TRUE(callcar.serveredDriversResponseModel.code.isEmpty());

    // From here on, the server answers 500 with an HTML body, which the object reports as
    // badServerResponse through model_didFailLoadWithError.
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
    // The earlier reply survives the failure unchanged.
    EXPECT_EQ(callcar.callcarMyDriversResponseModel.retData.drivers.value(0).driverId, "d1");
}

// What an observer can compare a TAG with: the labels the service objects name, nothing else.
template <typename T>
concept ComparableWithTag = requires(const RequestTag &tag, const T &other)
{
    // Holds when a RequestTag can be compared with the given type.
    tag == other;
};
// Tags compare only with tags, not with QString, QLatin1String or C strings, and there is no
// conversion in either direction with QString. Observers must therefore compare against named tags
// such as OrderDto::Tag::loadOrder.
static_assert(ComparableWithTag<RequestTag>);
static_assert(!ComparableWithTag<QString>);
static_assert(!ComparableWithTag<QLatin1String>);
static_assert(!ComparableWithTag<const char *>);
static_assert(!std::is_constructible_v<RequestTag, QString>);
static_assert(!std::is_convertible_v<RequestTag, QString>);

TEST_F(ServiceObjects, ALabelIsTheCallsOwnAndAnObjectWithoutACallHasNone)
{
    OrderDto orders;
    // A new object reports an empty tag, which differs from every named tag. After loadOrder it
    // equals loadOrder and not the order list's tag.
    EXPECT_TRUE(orders.TAG().isEmpty());
    EXPECT_NE(orders.TAG(), OrderDto::Tag::loadOrder);
    ASSERT_TRUE(send(orders, [&] { orders.loadOrder("11"); }));
    EXPECT_EQ(orders.TAG(), OrderDto::Tag::loadOrder);
    EXPECT_NE(orders.TAG(), OrderDto::Tag::loadOrderList);
}

// A membership post's reply goes to its callback, failure code and desc included. The post leaves
// the object's label as the earlier getItemWithCarpoolId call set it.
TEST_F(ServiceObjects, MembershipPostsHandTheReplyToTheCallerAndKeepTheLabel)
{
    CarpoolDto carpool;
    // The item call is made first only to give the object a label that the quit must not
    // overwrite.
    ASSERT_TRUE(send(carpool, [&] { carpool.getItemWithCarpoolId("9"); }));
    reply = R"({"code":"0206","desc":"您不在该拼车中","commParam":{}})";
    std::optional<CarpoolDeletetResponseModel> heard;
    ASSERT_TRUE(send(carpool, [&] {
        carpool.quitWithCarpoolId("9", [&](const CarpoolDeletetResponseModel &r) { heard = r; }, {});
    }));
    ASSERT_TRUE(heard);
    EXPECT_EQ(heard->code, "0206");
    EXPECT_EQ(heard->desc, "您不在该拼车中");
    EXPECT_EQ(tag, "getItemWithCarpoolId");

    server.respondWith("oops", 500, "text/html");
    std::optional<TTError> failed;
    // The failure callback receives the error, while lastError on the object stays at code 0.
    carpool.kickoutWithCarpoolId_userId("9", "u5", {}, [&](const TTError &e) { failed = e; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return failed.has_value(); }, 5000));
    EXPECT_EQ(failed->code, URLErrorCode::badServerResponse);
    EXPECT_EQ(carpool.lastError.code, 0); // nothing kept on the object
}

// Two calls are started back to back on one object. The label is replaced by the second call, so
// the finish heard last reports bindOrderGet.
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

// A minimal service object that posts to mc.test.page with no fields of its own. Its reply fills
// this file's PageResponseModel, and a failure fills lastError.
class PageDto : public TTUrlRequestModel
{
public:
    void load() { DtoRequest::post(this, QStringLiteral("?apiName=mc.test.page"), {}, &reply, &lastError); }
    PageResponseModel reply;
    TTError lastError;
};

// Files keep their own records in unnamed namespaces, where two may well take the same name: a
// reply fills the record class of its call, whatever other class bears that name.
TEST_F(ServiceObjects, ARecordArrivesFilledAsItsOwnClassWhenAnotherBearsItsName)
{
    // Registers the other file's same-named gadget first, making a second class known under the
    // same name.
    SameNamedRecord::makeKnown();
    // The reply carries extra for this file's class and pages for the other. extra arriving as
    // "filled" shows that this file's class was the one filled.
    reply = R"({"code":"0000","desc":"ok","commParam":{"sign":"S"},"extra":"filled","pages":3})";
    PageDto dto;
    ASSERT_TRUE(send(dto, [&] { dto.load(); }));
    EXPECT_EQ(dto.reply.code, "0000");
    EXPECT_EQ(dto.reply.commParam.sign, "S");
    EXPECT_EQ(dto.reply.extra, "filled");
}

TEST_F(ServiceObjects, RequestsLogNothingOfTheDeviceIdentifier)
{
    QString logged;
    LoginDto login;
    const auto sent = [&] {
        // Logs are captured only while the request runs, and the deviceId sent in the body must
        // not appear anywhere in them.
        LogCapture logs;
        const auto request = send(login, [&] { login.salaryPwdGetWithCheckcode(QString()); });
        logged = logs.all();
        return request;
    }();
    ASSERT_TRUE(sent);
    const QString deviceId = decodeForm(sent->body).value("deviceId");
    ASSERT_FALSE(deviceId.isEmpty());
    EXPECT_FALSE(logged.contains(deviceId)) << logged.toStdString();
}

// Reads the common parameters directly, without the fake server. It reads them first with no sign,
// no user and a non-wifi link, then with a signed-in user on wifi.
TEST(CommonParam, EightFieldsFromTheSessionAndTheClock)
{
    UserInfoCache *cache = UserInfoCache::shareApi();
    cache->setLoginSign(QString());
    cache->setMcUserModel(std::nullopt);
    // otherOnly gives net "2", where wifi gives "1".
    Reachability::setOverrideForTesting(Reachability::Link::otherOnly);
    FormFields fields = AppUtil::getCommonParam();
    // Exactly these eight keys, listed in name order.
    EXPECT_EQ(fields.keys(),
              QStringList({"auth", "cos", "ct", "deviceId", "loginUserId", "net", "sign", "transmissionId"}));
    EXPECT_EQ(fields.value("sign"), "");
    EXPECT_EQ(fields.value("loginUserId"), "");
    EXPECT_EQ(fields.value("net"), "2");
    EXPECT_EQ(fields.value("ct"), "2");
    EXPECT_EQ(fields.value("cos"), "2");
    EXPECT_EQ(fields.value("deviceId").size(), 8);
    EXPECT_EQ(fields.value("deviceId"), cache->uniqueAppInstanceIdentifier().left(8));
    // A transmission id is 8 characters followed by 17 digits, and the digits start with the
    // current year.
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
    // Clears the session and the override again, since this test has no fixture TearDown to do it.
    cache->setLoginSign(QString());
    cache->setMcUserModel(std::nullopt);
    Reachability::setOverrideForTesting(std::nullopt);
}

#include "ServiceObjectsTest.moc"
