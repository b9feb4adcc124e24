// Carpools: the list with its filters and paging, the item, creation, joining, leaving,
// removing a member and deleting.

#include "CallForms.h"
#include "ServerSuite.h"

#include <QDateTime>
#include <QJsonArray>

namespace {

// Both fixtures rely on ServerSuite's demo data; the expected ids, seat counts and codes below
// come from that data.
class CarpoolListTest : public ServerSuite
{};
class CarpoolMembershipTest : public ServerSuite
{};

// Keeps the reply's order, so each comparison checks order as well as content.
QStringList ids(const QJsonArray &carpools)
{
    QStringList out;
    for (const auto &c : carpools)
        out << c.toObject()["carpoolId"].toString();
    return out;
}

QStringList userIds(const QJsonArray &users)
{
    QStringList out;
    for (const auto &u : users)
        out << u.toObject()["userId"].toString();
    return out;
}

QJsonObject carpoolOf(const QJsonObject &reply)
{
    return retData(reply)["carpool"].toObject();
}

// Gives the 14-digit form that departTime uses. It is read when a case table is built, so it
// splits the demo carpools into departed and not yet departed.
QString now()
{
    return QDateTime::currentDateTime().toString("yyyyMMddHHmmss");
}

} // namespace

// In the demo data, isExpire is "0" only for carpool 4, the one listed last. "1" marks an open
// carpool, as the new carpool in AddCreatesAnOpenCarpoolOfTheCaller shows.
TEST_F(CarpoolListTest, PagesNewestFirstWithExpiredOnesIncluded)
{
    ApiClient client = signedIn(staffPhone);
    const QJsonObject all = retData(client.call("mc.carpool.list", {{"offset", "0"}, {"max", "10"}}));
    const QJsonArray list = all["carpoolList"].toArray();
    EXPECT_EQ(ids(list), QStringList({"5", "3", "2", "1", "4"}));
    EXPECT_EQ(all["lastPage"].toString(), "1");
    for (const auto &c : list) {
        const QJsonObject carpool = c.toObject();
        EXPECT_EQ(carpool["isExpire"].toString(), carpool["carpoolId"].toString() == "4" ? "0" : "1");
    }
    // list[1] is carpool 3, which is full: two seats, none left.
    const QJsonObject full = list[1].toObject();
    EXPECT_EQ(full["seatLeft"].toString(), "0");
    EXPECT_EQ(full["userMax"].toString(), "2");
    EXPECT_EQ(full["mcUser"].toObject()["nickName"].toString(), "静静");

    // Offset 2 with max 2 gives the third and fourth carpools, 2 and 1. lastPage stays "0" because
    // carpool 4 follows, and offset 4 returns just that one.
    const QJsonObject page = retData(client.call("mc.carpool.list", {{"offset", "2"}, {"max", "2"}}));
    EXPECT_EQ(ids(page["carpoolList"].toArray()), QStringList({"2", "1"}));
    EXPECT_EQ(page["lastPage"].toString(), "0");
    EXPECT_EQ(ids(retData(client.call("mc.carpool.list", {{"offset", "4"}, {"max", "2"}}))["carpoolList"].toArray()),
              QStringList({"4"}));
}

TEST_F(CarpoolListTest, FiltersBySeatsDepartureAndPlaces)
{
    ApiClient client = signedIn(staffPhone);
    struct Case
    {
        ApiClient::Fields filter;
        QStringList expected;
    };
    // seatRemain and departTime take "low:high" with either bound left empty, so ":0" keeps
    // carpools with no seat left, here only 3. A bound of now splits the list by departure, with
    // only 4 departing before it.
    const Case cases[] = {
        {{{"seatRemain", ""}, {"departTime", ":"}, {"qFromAddr", ""}, {"qToAddr", ""}}, {"5", "3", "2", "1", "4"}},
        {{{"seatRemain", "1:2"}}, {"5", "1", "4"}},
        {{{"seatRemain", "2:4"}}, {"5", "2", "1", "4"}},
        {{{"seatRemain", "4:999"}}, {}},
        {{{"seatRemain", ":0"}}, {"3"}},
        {{{"departTime", ":" + now()}}, {"4"}},
        {{{"departTime", now() + ":"}}, {"5", "3", "2", "1"}},
        {{{"qFromAddr", "人民"}}, {"1"}},
        {{{"qFromAddr", "徐汇区"}}, {"2"}},
        {{{"qToAddr", "陆家嘴"}}, {"5", "3"}},
        {{{"qFromAddr", "静安"}, {"qToAddr", "陆家嘴"}}, {"5"}},
    };
    for (const auto &c : cases) {
        // max and offset come after each filter, so every case sees the whole list on one page.
        const QJsonObject reply =
            client.call("mc.carpool.list", c.filter + ApiClient::Fields{{"max", "10"}, {"offset", "0"}});
        EXPECT_EQ(code(reply), "0000");
        // The failure message names the case by the value of its first field.
        EXPECT_EQ(ids(retData(reply)["carpoolList"].toArray()), c.expected) << c.filter.first().second.toStdString();
    }
    // Each malformed input (a non-number bound, a four-digit time, a negative offset or three
    // parts) answers 9004.
    for (const auto &bad : {ApiClient::Fields{{"seatRemain", "x:2"}}, ApiClient::Fields{{"departTime", "2026:"}},
                            ApiClient::Fields{{"offset", "-1"}}, ApiClient::Fields{{"seatRemain", "1:2:3"}}})
        EXPECT_EQ(code(client.call("mc.carpool.list", bad)), "9004");
}

TEST_F(CarpoolListTest, ItemListsCreatorFirstThenMembersAndTheCarpoolsOrders)
{
    ApiClient client = signedIn(staffPhone);
    // Carpool 3's creator, user 5, leads its list, followed by members 4 and 3; the carpool has no
    // orders.
    const QJsonObject full = retData(client.call("mc.carpool.item", {{"carpoolId", "3"}}));
    EXPECT_EQ(userIds(full["carpool"].toObject()["joinMcUserList"].toArray()), QStringList({"5", "4", "3"}));
    EXPECT_TRUE(full["callcarList"].toArray().isEmpty());

    const QJsonObject station = retData(client.call("mc.carpool.item", {{"carpoolId", "2"}}));
    const QJsonArray members = station["carpool"].toObject()["joinMcUserList"].toArray();
    // members[1] is the first member after the creator and carries the address where they board.
    EXPECT_EQ(members[1].toObject()["boardAddress"].toString(), "上海市徐汇区漕溪北路1号");
    const QJsonArray orders = station["callcarList"].toArray();
    ASSERT_EQ(orders.size(), 1);
    EXPECT_EQ(orders[0].toObject()["orderType"].toString(), "2");

    const QJsonObject missing = client.call("mc.carpool.item", {{"carpoolId", "999"}});
    EXPECT_EQ(code(missing), "0201");
    // An unknown id answers 0201, yet the reply still holds a carpool object.
    EXPECT_TRUE(retData(missing)["carpool"].isObject());
}

TEST_F(CarpoolMembershipTest, AddCreatesAnOpenCarpoolOfTheCaller)
{
    ApiClient client = signedIn(fourthPhone);
    const QString tomorrow = QDateTime::currentDateTime().addDays(1).toString("yyyyMMddHHmmss");
    // Seats of 0 or not a number, a dashed date, month 13 and 31 February each answer 9004.
    for (const auto &[seats, depart] :
         {std::pair{QString("0"), tomorrow}, std::pair{QString("x"), tomorrow},
          std::pair{QString("3"), QString("2026-01-01")}, std::pair{QString("3"), QString("20991301080000")},
          std::pair{QString("3"), QString("20990231080000")}})
        EXPECT_EQ(code(client.call("mc.carpool.add", newCarpool(seats, depart))), "9004");

    const QJsonObject carpool = carpoolOf(client.call("mc.carpool.add", newCarpool("3", tomorrow)));
    // seatLeft equals userMax even though the creator is listed as a member, so the creator takes
    // no seat.
    EXPECT_EQ(carpool["isExpire"].toString(), "1");
    EXPECT_EQ(carpool["seatLeft"].toString(), "3");
    EXPECT_EQ(carpool["departTime"].toString(), tomorrow);
    EXPECT_EQ(carpool["toEdit"].toString(), "东方明珠");
    EXPECT_EQ(carpool["mcUser"].toObject()["userId"].toString(), client.userId);
    EXPECT_EQ(userIds(carpool["joinMcUserList"].toArray()), QStringList({client.userId}));
    // The newest post heads the list, so a just-added carpool comes first.
    const QJsonArray list = retData(client.call("mc.carpool.list"))["carpoolList"].toArray();
    EXPECT_EQ(list[0].toObject()["carpoolId"].toString(), carpool["carpoolId"].toString());
}

TEST_F(CarpoolMembershipTest, JoinIsRefusedToCreatorMemberAndOnFullOrExpiredCarpools)
{
    ApiClient user = signedIn(staffPhone);
    // type "0" joins and type "1" leaves, as the later calls use it; type "7" is refused with
    // 9004.
    const auto join = [&](const char *id) {
        return code(user.call(
            "mc.carpool.join",
            {{"carpoolId", id}, {"type", "0"}, {"boardAddr", "人民广场地铁站"}, {"boardPos", "121.475000,31.232000"}}));
    };
    EXPECT_EQ(join("2"), "0203"); // own carpool
    EXPECT_EQ(join("3"), "0205"); // full
    EXPECT_EQ(join("4"), "0202"); // expired
    EXPECT_EQ(join("999"), "0201");
    EXPECT_EQ(code(user.call("mc.carpool.join", {{"carpoolId", "1"}, {"type", "7"}})), "9004");
    // Later steps depend on this join, so a failure stops the test.
    ASSERT_EQ(join("1"), "0000");
    EXPECT_EQ(join("1"), "0204"); // already a member

    const QJsonArray members =
        carpoolOf(user.call("mc.carpool.item", {{"carpoolId", "1"}}))["joinMcUserList"].toArray();
    // The new member is appended after users 4 and 5, with the board fields exactly as sent.
    EXPECT_EQ(userIds(members), QStringList({"4", "5", user.userId}));
    EXPECT_EQ(members[2].toObject()["boardAddress"].toString(), "人民广场地铁站");
    EXPECT_EQ(members[2].toObject()["boardPos"].toString(), "121.475000,31.232000");

    ASSERT_EQ(code(user.call("mc.carpool.join", {{"carpoolId", "1"}, {"type", "1"}})), "0000");
    // On the second leave the user is no longer a member, so the call answers 0206.
    EXPECT_EQ(code(user.call("mc.carpool.join", {{"carpoolId", "1"}, {"type", "1"}})), "0206");
    EXPECT_EQ(userIds(carpoolOf(user.call("mc.carpool.item", {{"carpoolId", "1"}}))["joinMcUserList"].toArray()),
              QStringList({"4", "5"}));
}

TEST_F(CarpoolMembershipTest, OnlyTheCreatorRemovesMembersOrDeletes)
{
    ApiClient creator = signedIn(fourthPhone);
    ApiClient other = signedIn(salaryPhone);
    // Anyone but the creator gets 0207, and removing a user who is already gone gives 0206.
    EXPECT_EQ(code(other.call("mc.carpool.kickout", {{"carpoolId", "1"}, {"userId", "5"}})), "0207");
    ASSERT_EQ(code(creator.call("mc.carpool.kickout", {{"carpoolId", "1"}, {"userId", "5"}})), "0000");
    EXPECT_EQ(code(creator.call("mc.carpool.kickout", {{"carpoolId", "1"}, {"userId", "5"}})), "0206");
    EXPECT_EQ(userIds(carpoolOf(creator.call("mc.carpool.item", {{"carpoolId", "1"}}))["joinMcUserList"].toArray()),
              QStringList({"4"}));

    EXPECT_EQ(code(other.call("mc.carpool.delete", {{"carpoolId", "1"}})), "0207");
    ASSERT_EQ(code(creator.call("mc.carpool.delete", {{"carpoolId", "1"}})), "0000");
    // A deleted carpool answers as an unknown id does.
    EXPECT_EQ(code(creator.call("mc.carpool.item", {{"carpoolId", "1"}})), "0201");
}

TEST_F(CarpoolMembershipTest, ExpiringACarpoolClosesItToJoiners)
{
    ApiClient user = signedIn(staffPhone);
    // expireCarpool changes the server's state directly and returns false for an id it does not
    // find. Afterwards isExpire reads "0" and joins get 0202.
    ASSERT_TRUE(server->expireCarpool("5"));
    EXPECT_EQ(carpoolOf(user.call("mc.carpool.item", {{"carpoolId", "5"}}))["isExpire"].toString(), "0");
    EXPECT_EQ(code(user.call("mc.carpool.join", {{"carpoolId", "5"}, {"type", "0"}})), "0202");
    EXPECT_FALSE(server->expireCarpool("999"));
}
