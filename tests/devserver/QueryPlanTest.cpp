// The server's queries find their rows through indexes: SQLite's plan of every statement the
// calls run reads no growing table from end to end.

#include "CallForms.h"
#include "ServerSuite.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include <map>

namespace {

// Tables whose size does not grow with the staff or their use: the fleet, the activities, the
// settings. Reading one of them whole costs nothing. Nor does reading the place index's notes of
// the carpools changed since a list last filtered by place, which that list empties.
const QStringList fixedTables = {"drivers", "activities", "settings", "carpool_text_changes"};

struct Call
{
    QString loginName;
    const char *apiName;
    ApiClient::Fields fields;
};

} // namespace

TEST(QueryPlan, NoCallReadsAGrowingTableWhole)
{
    DevServerProcess server;
    ASSERT_TRUE(server.isRunning());
    // Every call, with the lists and details in each of their shapes.
    const Call calls[] = {
        {staffPhone, "mc.callcar.myOrders", {{"userType", "2"}, {"offset", "0"}, {"max", "10"}}},
        {staffPhone, "mc.callcar.myOrders", {{"userType", "2"}, {"offset", "990"}, {"max", "10"}}},
        {staffPhone, "mc.callcar.myOrders", {{"orderIds", "1,2,9"}}},
        {staffPhone, "mc.carpool.list", {{"seatRemain", ""}, {"departTime", ":"}, {"qFromAddr", ""}, {"qToAddr", ""}}},
        {staffPhone, "mc.carpool.list", {{"seatRemain", "1:2"}, {"departTime", "20200101000000:"}}},
        {staffPhone, "mc.carpool.list", {{"departTime", "20200101000000:20991231000000"}, {"qFromAddr", "人民"}}},
        {staffPhone, "mc.carpool.list", {{"seatRemain", "4:999"}, {"qToAddr", "机场"}}},
        {staffPhone, "mc.carpool.list", {{"qFromAddr", "静"}, {"qToAddr", "浦东国际机场"}, {"offset", "10"}}},
        {staffPhone, "mc.carpool.item", {{"carpoolId", "2"}}},
        {staffPhone, "mc.carpool.add", newCarpool("3", "20300101080000")},
        {staffPhone, "mc.carpool.join", {{"carpoolId", "1"}, {"type", "0"}, {"boardAddr", "人民广场"}}},
        {fourthPhone, "mc.carpool.kickout", {{"carpoolId", "1"}, {"userId", "1"}}},
        {staffPhone, "mc.carpool.join", {{"carpoolId", "3"}, {"type", "1"}}},
        {staffPhone, "mc.carpool.delete", {{"carpoolId", "6"}}},
        {staffPhone, "mc.callcar.create", newOrder("1", "")},
        {staffPhone, "mc.callcar.updateStatus", {{"orderId", "8"}, {"orderStatus", "-1"}}},
        {staffPhone, "mc.callcar.appraise", {{"orderId", "5"}, {"score", "80"}}},
        {staffPhone, "mc.callcar.myDrivers", {{"type", "1"}}},
        {staffPhone, "mc.callcar.myDrivers", {{"type", "2"}}},
        {staffPhone, "mc.feedback.add", {{"content", "投诉"}, {"moduleType", "MT_COMPLAINT"}, {"orderId", "7"}}},
        {staffPhone, "mc.user.enrichInfo", {{"nickName", "阿伟"}}},
        {staffPhone, "mc.user.setAvatar", {{"avatarMd5", "0123456789abcdef0123456789abcdef"}}},
        {staffPhone, "mc.user.credits", {}},
        {staffPhone, "mc.activity.list", {}},
        {staffPhone, "mc.activity.bindOrder", {}},
        {staffPhone, "mc.comm.checkcode.get", {{"type", "CC_FORGETPWD"}, {"mobilePhone", fifthPhone}}},
        {salaryPhone, "mc.salary.get", {{"key", "S0003"}}},
    };
    std::map<QString, ApiClient> clients;
    for (const auto &call : calls) {
        auto [client, isNew] = clients.try_emplace(call.loginName, server);
        if (isNew) {
            ASSERT_EQ(code(client->second.login(call.loginName)), "0000");
        }
        EXPECT_FALSE(code(client->second.call(call.apiName, call.fields)).isEmpty()) << call.apiName;
    }
    ASSERT_EQ(
        code(clients.at(staffPhone)
                 .callWithPasswords("mc.user.changeBind", {{"needCode", "0"}, {"checkcode", ""}, {"newBindPhone", ""}},
                                    {{"oldPassword", "123456"}, {"newPassword", "123456"}})),
        "0000");
    ASSERT_TRUE(server.orderAction("1", "take"));
    ASSERT_TRUE(server.pushToUser(staffPhone, {{"type", "4"}, {"orderId", "1"}}));

    const QJsonArray plans = QJsonDocument::fromJson(server.get("/dev/plans").body).array();
    ASSERT_GE(plans.size(), 40);
    static const QRegularExpression scan("^SCAN (\\w+)");
    bool sawOrders = false;
    bool sawPlaces = false;
    for (const auto &p : plans) {
        const QJsonObject plan = p.toObject();
        const QString sql = plan["sql"].toString();
        sawOrders = sawOrders || sql.contains("FROM orders WHERE user_id");
        // A list filtered by place takes its carpools from an index, in the list's order: a walk
        // of the carpools by post time would go to the end when none matches, and sorting what
        // was found would read every match for one page.
        const bool byPlace = sql.contains("instr(from_addr") || sql.contains("instr(to_addr");
        sawPlaces = sawPlaces || byPlace;
        for (const auto &s : plan["plan"].toArray()) {
            const QString step = s.toString();
            const auto match = scan.match(step);
            const bool wholeTable = match.hasMatch() && !step.contains("INDEX")
                                    && !fixedTables.contains(match.captured(1)) && match.captured(1) != "CONSTANT";
            EXPECT_FALSE(wholeTable) << step.toStdString() << "\n  in: " << sql.toStdString();
            const bool walkOrSort = step.startsWith("SCAN carpools") || step.contains("TEMP B-TREE");
            EXPECT_FALSE(byPlace && walkOrSort) << step.toStdString() << "\n  in: " << sql.toStdString();
        }
    }
    EXPECT_TRUE(sawOrders) << "the order list's query was not among the plans";
    EXPECT_TRUE(sawPlaces) << "no list filtered by place was among the plans";
}
