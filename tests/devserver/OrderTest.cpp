// Car orders and drivers: creating, listing, cancelling, appraising, and the driver lists.

#include "CallForms.h"
#include "ServerSuite.h"

#include <QDateTime>
#include <QJsonArray>
#include <QSet>

namespace {

// Both fixtures are empty and take everything from ServerSuite; they only split the tests that
// read orders from those that change them.
class OrderQueryTest : public ServerSuite
{};
class OrderChangeTest : public ServerSuite
{};

// Collects the orderId of each entry in the reply's orders in the order given, so comparisons also
// check the order; no orders give an empty list.
QStringList orderIds(const QJsonObject &reply)
{
    QStringList out;
    for (const auto &o : retData(reply)["orders"].toArray())
        out << o.toObject()["orderId"].toString();
    return out;
}

QJsonObject firstOrder(ApiClient &client, const QString &id)
{
    // The orderIds filter selects the one order asked for, and its first entry is taken.
    return retData(client.call("mc.callcar.myOrders", {{"orderIds", id}}))["orders"].toArray().first().toObject();
}

QString stamp(qint64 secondsFromNow)
{
    // A local time moved by the given seconds, in the yyyyMMddHHmmss form the API takes; negative
    // values give past times.
    return QDateTime::currentDateTime().addSecs(secondsFromNow).toString("yyyyMMddHHmmss");
}

QStringList driverIds(const QJsonObject &reply)
{
    QStringList out;
    for (const auto &d : retData(reply)["drivers"].toArray())
        out << d.toObject()["driverId"].toString();
    return out;
}

} // namespace

TEST_F(OrderQueryTest, OwnOrdersComeNewestFirstInPagesAndCoverEveryStatus)
{
    ApiClient client = signedIn(staffPhone);
    // The list is not sorted by id: 1 falls between 6 and 5 among this user's eight demo orders.
    EXPECT_EQ(orderIds(client.call("mc.callcar.myOrders", {{"userType", "2"}, {"offset", "0"}, {"max", "10"}})),
              QStringList({"8", "7", "6", "1", "5", "4", "3", "2"}));
    const QJsonObject first = client.call("mc.callcar.myOrders", {{"userType", "2"}, {"offset", "0"}, {"max", "3"}});
    EXPECT_EQ(orderIds(first), QStringList({"8", "7", "6"}));
    // lastPage comes as a string; three of eight orders leave more to come, so it is "0".
    EXPECT_EQ(retData(first)["lastPage"].toString(), "0");
    const QJsonObject last = client.call("mc.callcar.myOrders", {{"userType", "2"}, {"offset", "6"}, {"max", "3"}});
    // Offset 6 with max 3 leaves only the last two of the eight, and lastPage turns "1".
    EXPECT_EQ(orderIds(last), QStringList({"3", "2"}));
    EXPECT_EQ(retData(last)["lastPage"].toString(), "1");

    QSet<QString> statuses;
    // Without paging fields every order is returned, and between them the demo orders hold each
    // status the test expects, "-1" included.
    for (const auto &o : retData(client.call("mc.callcar.myOrders"))["orders"].toArray())
        statuses << o.toObject()["status"].toString();
    EXPECT_EQ(statuses, QSet<QString>({"0", "1", "2", "3", "4", "-1"}));

    const QJsonObject taken = firstOrder(client, "7");
    EXPECT_EQ(taken["mcDriver"].toObject()["name"].toString(), "孙师傅");
    EXPECT_EQ(taken["mcDriver"].toObject()["carInfo"].toObject()["carNo"].toString(), "沪C34567");
    EXPECT_EQ(taken["mcUser"].toObject()["userId"].toString(), client.userId);
    // Order 8 has no driver yet, so mcDriver is null rather than an empty object.
    EXPECT_TRUE(firstOrder(client, "8")["mcDriver"].isNull());
}

TEST_F(OrderQueryTest, OrderIdsSelectOnlyOwnOrders)
{
    ApiClient client = signedIn(staffPhone);
    // Another user's order 9, the non-number x and the repeated 2 are dropped, and the call still
    // succeeds.
    EXPECT_EQ(orderIds(client.call("mc.callcar.myOrders", {{"orderIds", "2,9,8,x,2"}})), QStringList({"2", "8"}));
    EXPECT_TRUE(orderIds(client.call("mc.callcar.myOrders", {{"orderIds", "9"}})).isEmpty());

    // Each id costs a lookup while other calls wait: a list has at most 100.
    QStringList hundred;
    // A hundred entries alternating 2 and 8 are exactly at the bound and collapse to two orders;
    // one entry more is refused, so the bound counts entries before repeats are dropped.
    for (int i = 0; i < 100; ++i)
        hundred << QString::number(i % 2 ? 8 : 2);
    EXPECT_EQ(orderIds(client.call("mc.callcar.myOrders", {{"orderIds", hundred.join(',')}})), QStringList({"2", "8"}));
    EXPECT_EQ(code(client.call("mc.callcar.myOrders", {{"orderIds", hundred.join(',') + ",8"}})), "9004");
    // Four hundred thousand characters of ids, far past the bound, are refused as well.
    EXPECT_EQ(code(client.call("mc.callcar.myOrders", {{"orderIds", QString("1,").repeated(200000)}})), "9004");
}

TEST_F(OrderQueryTest, DriversWhoServedAndBatchesOfRecommendedOnes)
{
    ApiClient client = signedIn(staffPhone);
    // Type 1 lists the drivers who served this user, in this order.
    EXPECT_EQ(driverIds(client.call("mc.callcar.myDrivers", {{"type", "1"}})), QStringList({"3", "2", "1", "7"}));
    // Type 2 gives batches of six, and two calls in a row must not give the same batch.
    const QStringList first = driverIds(client.call("mc.callcar.myDrivers", {{"type", "2"}}));
    const QStringList second = driverIds(client.call("mc.callcar.myDrivers", {{"type", "2"}}));
    EXPECT_EQ(first.size(), 6);
    EXPECT_EQ(second.size(), 6);
    EXPECT_NE(first, second);
    EXPECT_EQ(code(client.call("mc.callcar.myDrivers", {{"type", "9"}})), "9004");
    // The fifth demo user has had no driver, so type 1 gives an empty list.
    EXPECT_TRUE(driverIds(signedIn(fifthPhone).call("mc.callcar.myDrivers", {{"type", "1"}})).isEmpty());
}

TEST_F(OrderChangeTest, CreateMakesAWaitingOrderOfTheCaller)
{
    ApiClient client = signedIn(fifthPhone);
    const QJsonObject now = retData(client.call("mc.callcar.create", newOrder("1", "", "")))["callcarOrder"].toObject();
    EXPECT_EQ(now["status"].toString(), "0");
    EXPECT_EQ(now["orderType"].toString(), "1");
    EXPECT_EQ(now["mcUser"].toObject()["userId"].toString(), client.userId);
    EXPECT_EQ(now["fromEdited"].toString(), "人民广场");
    const auto created = QDateTime::fromString(now["createTime"].toString(), "yyyyMMddHHmmss");
    // The creation time must be within five seconds of now, in either direction.
    EXPECT_LT(qAbs(created.secsTo(QDateTime::currentDateTime())), 5);
    // The new order leads the caller's list.
    EXPECT_EQ(orderIds(client.call("mc.callcar.myOrders")).first(), now["orderId"].toString());

    // Carpool 3 is the caller's own: only its creator orders a car for it.
    const QString departure = stamp(3600);
    const QJsonObject booked =
        retData(client.call("mc.callcar.create", newOrder("2", departure, "4", "3")))["callcarOrder"].toObject();
    EXPECT_EQ(booked["startTime"].toString(), departure);

    struct Case
    {
        ApiClient::Fields fields;
        const char *expected;
    };
    // The last four rows are dates that do not exist: month 13, February 31, February 29 of 2099
    // and hour 24.
    const Case refusals[] = {
        {newOrder("3", ""), "9004"},
        {newOrder("2", ""), "9004"},
        {newOrder("1", "", "999"), "0304"},
        {newOrder("1", "", "", "999"), "0201"},
        {newOrder("2", stamp(3600), "", "2"), "0207"}, // another user's carpool
        {newOrder("2", "20991301080000"), "9004"},
        {newOrder("2", "20990231080000"), "9004"},
        {newOrder("2", "20990229080000"), "9004"}, // 2099 is no leap year
        {newOrder("2", "20991231240000"), "9004"},
    };
    for (const auto &c : refusals)
        EXPECT_EQ(code(client.call("mc.callcar.create", c.fields)), c.expected);
    // 2096 divides by 4 and not by 100, so February 29 exists and the order is made.
    EXPECT_EQ(code(client.call("mc.callcar.create", newOrder("2", "20960229080000"))), "0000");
}

TEST_F(OrderChangeTest, OnlyAWaitingOwnOrderCanBeCancelled)
{
    ApiClient client = signedIn(staffPhone);
    // orderStatus defaults to "-1"; any other status is refused even for an order that could be
    // cancelled.
    const auto cancel = [&](const char *id, const char *status = "-1") {
        return code(
            client.call("mc.callcar.updateStatus", {{"userType", "2"}, {"orderId", id}, {"orderStatus", status}}));
    };
    EXPECT_EQ(cancel("8", "3"), "9004");
    // Order 7 has a driver already, so it cannot be cancelled.
    EXPECT_EQ(cancel("7"), "0302");
    EXPECT_EQ(cancel("9"), "0301");
    ASSERT_EQ(cancel("8"), "0000");
    EXPECT_EQ(firstOrder(client, "8")["status"].toString(), "-1");
    // After the first cancel order 8 is no longer waiting, so a second cancel gets the same code
    // as order 7.
    EXPECT_EQ(cancel("8"), "0302");
}

TEST_F(OrderChangeTest, AppraisalRules)
{
    ApiClient client = signedIn(staffPhone);
    const auto appraise = [&](const QString &id, const char *score) {
        return code(client.call("mc.callcar.appraise", {{"userType", "2"}, {"orderId", id}, {"score", score}}));
    };
    struct Case
    {
        const char *order;
        const char *score;
        const char *expected;
    };
    // Order 6 is rated with 20 at the end, so its refusals come from the score alone; 1e2 is
    // refused though 100 is accepted further down, so only plain digits pass.
    const Case cases[] = {
        {"6", "50", "9004"},
        {"6", "0", "9004"},
        {"6", "-20", "9004"},
        {"6", "140", "9004"},
        {"6", "1e2", "9004"},
        {"2", "80", "0303"}, // rated already
        {"1", "80", "0303"}, // waiting
        {"4", "80", "0303"}, // closed
        {"3", "80", "0303"}, // expired
        {"9", "80", "0301"}, // someone else's
        // Five lit stars and none are the ends of the scale.
        {"5", "120", "0000"},
        {"5", "80", "0303"},
        {"6", "20", "0000"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(appraise(c.order, c.score), c.expected) << c.order << " " << c.score;
    EXPECT_EQ(firstOrder(client, "5")["driverScores"].toString(), "120");
    EXPECT_EQ(firstOrder(client, "6")["driverScores"].toString(), "20");

    // The window closes 180000 s after departure.
    for (const auto &[hoursAgo, expected] : {std::pair{49, "0000"}, std::pair{51, "0303"}}) {
        const QString id =
            retData(client.call("mc.callcar.create", newOrder("2", stamp(-hoursAgo * 3600))))["callcarOrder"]
                .toObject()["orderId"]
                .toString();
        // Each new order is taken by driver 6 and finished before it is rated, so only its
        // departure time differs between the two rounds.
        ASSERT_TRUE(server->orderAction(id, "take", "6"));
        ASSERT_TRUE(server->orderAction(id, "finish"));
        EXPECT_EQ(appraise(id, "100"), expected) << hoursAgo;
    }
}

TEST_F(OrderChangeTest, DriverEventsMoveTheOrderAlong)
{
    ApiClient client = signedIn(fourthPhone);
    const QString id = retData(client.call("mc.callcar.create", newOrder("1", "", "5")))["callcarOrder"]
                           .toObject()["orderId"]
                           .toString();
    // A driver cannot start an order no one has taken; the events must come as take, start,
    // finish.
    EXPECT_FALSE(server->orderAction(id, "start"));
    ASSERT_TRUE(server->orderAction(id, "take"));
    QJsonObject taken = firstOrder(client, id);
    EXPECT_EQ(taken["status"].toString(), "1");
    EXPECT_EQ(taken["mcDriver"].toObject()["driverId"].toString(), "5"); // the driver the user chose
    EXPECT_FALSE(taken["startTime"].toString().isEmpty());
    ASSERT_TRUE(server->orderAction(id, "start"));
    EXPECT_EQ(firstOrder(client, id)["status"].toString(), "2");
    ASSERT_TRUE(server->orderAction(id, "finish"));
    EXPECT_EQ(firstOrder(client, id)["status"].toString(), "3");
    // A finished order cannot expire.
    EXPECT_FALSE(server->orderAction(id, "expire"));

    const QString waiting =
        retData(client.call("mc.callcar.create", newOrder("1", "")))["callcarOrder"].toObject()["orderId"].toString();
    // A waiting order can expire, and its status becomes "4".
    ASSERT_TRUE(server->orderAction(waiting, "expire"));
    EXPECT_EQ(firstOrder(client, waiting)["status"].toString(), "4");
    // An unknown action name is refused.
    EXPECT_FALSE(server->orderAction(waiting, "fly"));
}
