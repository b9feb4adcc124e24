/*
 * Checks how JSONModel::initWithDictionary maps a reply object into a reply record. The envelope's
 * code, desc and commParam must be present, numbers may fill text fields, and integers must be
 * whole and fit an int. A value that does not fit a required place rejects the whole reply, while
 * an unfitting optional one is left empty. A rejected reply leaves the record untouched, which the
 * tests observe as an empty code. The json and reply helpers build the input, and the last tests
 * check that toDictionary writes a record back.
 */
#include "core/wire/JSONModel.h"
#include "core/wire/CallcarMyDriversResponseModel.h"
#include "core/wire/CarpoolItemResponseModel.h"
#include "core/wire/CarpoolListResponseModel.h"
#include "core/wire/EventListResponseModel.h"
#include "core/wire/GetVerifyResponseModel.h"
#include "core/wire/LoginResponseModel.h"
#include "core/wire/OrderListResponseModel.h"
#include "core/wire/UpgradeResponseModel.h"
#include "support/NamedCases.h"

#include <QJsonDocument>
#include <QMap>
#include <gtest/gtest.h>

namespace {

// Parses text into an object. Malformed text yields an empty object, which the integer test guards
// against.
QJsonObject json(const char *text)
{
    return QJsonDocument::fromJson(text).object();
}

const char *envelope = R"("code":"0000","desc":"ok","commParam":{"sign":"s1"})";

// Puts the payload's members after the envelope inside one object; an empty payload gives the bare
// envelope.
QJsonObject reply(const QString &payload)
{
    return json(QStringLiteral("{%1%2}").arg(envelope, payload.isEmpty() ? "" : "," + payload).toUtf8());
}

} // namespace

// Each body either lacks desc or commParam or has a null desc. initWithDictionary fails and writes
// nothing, so even the code that was present stays empty.
TEST(JSONModel, EnvelopeWithoutDescOrCommParamIsRejectedAndTheRecordStaysEmpty)
{
    for (const char *body : {R"({"code":"0000","commParam":{}})", R"({"code":"0000","desc":"ok"})",
                             R"({"code":"0000","desc":null,"commParam":{}})"}) {
        GetVerifyResponseModel record;
        EXPECT_FALSE(JSONModel::initWithDictionary(record, json(body))) << body;
        EXPECT_TRUE(record.code.isEmpty()) << body;
    }
}

// A JSON number in a text field becomes its decimal text. numberText prints a 14-digit whole
// number in full, with no exponent and no trailing point.
TEST(JSONModel, NumbersFillTextFieldsWithTheirDecimalText)
{
    GetVerifyResponseModel record;
    ASSERT_TRUE(JSONModel::initWithDictionary(record, json(R"({"code":0,"desc":"x","commParam":{"ct":2}})")));
    EXPECT_EQ(record.code, "0");
    EXPECT_EQ(record.commParam.ct, "2");
    EXPECT_EQ(JSONModel::numberText(121.4737), "121.4737");
    EXPECT_EQ(JSONModel::numberText(20261214120000.0), "20261214120000");
}

// A nested record that is not an object, here a string or null, leaves that field at its default
// with a null driverId rather than failing the order. A numeric orderId still reads as text.
TEST(JSONModel, OptionalNestedRecordThatDoesNotFitStaysEmpty)
{
    OrderListResponseModel record;
    ASSERT_TRUE(JSONModel::initWithDictionary(
        record, reply(R"("retData":{"orders":[{"orderId":"7","mcDriver":"nobody"},{"orderId":8,"mcDriver":null}]})")));
    ASSERT_EQ(record.retData.orders.size(), 2);
    EXPECT_EQ(record.retData.orders[0].orderId, "7");
    EXPECT_TRUE(record.retData.orders[0].mcDriver.driverId.isNull());
    EXPECT_EQ(record.retData.orders[1].orderId, "8");
}

// One element that is not an object fails the whole list reply. The activity below differs from
// the accepted one in NestedListsAndIntsMap only by lacking adPicUrl, so that field is required.
TEST(JSONModel, ListWithOneElementThatDoesNotFitRejectsTheWholeReply)
{
    CarpoolListResponseModel record;
    EXPECT_FALSE(JSONModel::initWithDictionary(record, reply(R"("retData":{"carpoolList":[{"carpoolId":"1"},"x"]})")));
    EXPECT_TRUE(record.code.isEmpty());

    EventListResponseModel events;
    EXPECT_FALSE(JSONModel::initWithDictionary(
        events,
        reply(
            R"("retData":{"max":10,"timeline":"t","activityList":[{"status":1,"activityId":2,"linkUrl":"u","title":"t","content":"c"}]})")));
}

TEST(JSONModel, NestedListsAndIntsMap)
{
    EventListResponseModel events;
    ASSERT_TRUE(JSONModel::initWithDictionary(
        events,
        reply(
            R"("retData":{"max":10,"timeline":"t","activityList":[{"status":1,"activityId":2,"linkUrl":"u","title":"t","content":"c","adPicUrl":"p"}]})")));
    EXPECT_EQ(events.retData.max, 10);
    ASSERT_EQ(events.retData.activityList.size(), 1);
    EXPECT_EQ(events.retData.activityList[0].activityId, 2);

    CarpoolItemResponseModel item;
    ASSERT_TRUE(JSONModel::initWithDictionary(
        item,
        reply(
            R"("retData":{"carpool":{"carpoolId":"c1","mcUser":{"userId":"u1"},"joinMcUserList":[{"userId":"u2"},{"userId":"u3"}]},"callcarList":[]})")));
    EXPECT_EQ(item.retData.carpool.mcUser.userId, "u1");
    ASSERT_EQ(item.retData.carpool.joinMcUserList.size(), 2);
    EXPECT_EQ(item.retData.carpool.joinMcUserList[1].userId, "u3");
    EXPECT_TRUE(item.retData.callcarList.isEmpty());
}

struct IntegerCase
{
    const char *name;
    const char *field; // "max" of the payload, or "status" or "activityId" of the activity
    const char *number; // as the JSON text writes it
    bool fits;
    qint64 value;
};

void PrintTo(const IntegerCase &c, std::ostream *out)
{
    *out << c.name;
}

class IntegerFieldTest : public ::testing::TestWithParam<IntegerCase>
{};

// A whole number the field cannot hold does not fit its record, like a value of another kind.
TEST_P(IntegerFieldTest, TakesOnlyAWholeNumberItsFieldCanHold)
{
    // Builds a valid activity reply and replaces one of its three numbers with the case's text;
    // the other two keep 10, 1 and 2. A whole number within int fits, and 7.0 counts as whole.
    // 10.5, 1e300 and anything past the int range reject the reply and leave code empty.
    const IntegerCase &c = GetParam();
    QMap<QString, QString> numbers{{"max", "10"}, {"status", "1"}, {"activityId", "2"}};
    numbers[QString::fromUtf8(c.field)] = QString::fromUtf8(c.number);
    const QString payload =
        QStringLiteral(R"("retData":{"max":%1,"timeline":"t","activityList":[{"status":%2,"activityId":%3,)"
                       R"("linkUrl":"u","title":"t","content":"c","adPicUrl":"p"}]})")
            .arg(numbers["max"], numbers["status"], numbers["activityId"]);
    const QJsonObject json = reply(payload);
    // Guards that the substituted text still parses, so a failure below comes from the mapping and
    // not from bad JSON.
    ASSERT_FALSE(json.isEmpty()) << payload.toStdString();
    EventListResponseModel events;
    ASSERT_EQ(JSONModel::initWithDictionary(events, json), c.fits);
    if (!c.fits) {
        EXPECT_TRUE(events.code.isEmpty());
        return;
    }
    const EventModel &activity = events.retData.activityList.at(0);
    const QMap<QString, qint64> read{
        {"max", events.retData.max}, {"status", activity.status}, {"activityId", activity.activityId}};
    EXPECT_EQ(read.value(QString::fromUtf8(c.field)), c.value);
}

INSTANTIATE_TEST_SUITE_P(Cases, IntegerFieldTest,
                         ::testing::Values(IntegerCase{"LargestInt", "max", "2147483647", true, 2147483647},
                                           IntegerCase{"SmallestInt", "status", "-2147483648", true, -2147483648LL},
                                           IntegerCase{"WholeNumberWithAPoint", "activityId", "7.0", true, 7},
                                           IntegerCase{"ActivityIdPastInt", "activityId", "3000000000", false, 0},
                                           IntegerCase{"MaxPastInt", "max", "2147483648", false, 0},
                                           IntegerCase{"StatusBelowInt", "status", "-2147483649", false, 0},
                                           IntegerCase{"HugeNumber", "max", "1e300", false, 0},
                                           IntegerCase{"Fraction", "max", "10.5", false, 0}),
                         NamedCases::ByName());

// A reply without retData is rejected when the record requires it. Login accepts a retData that
// lacks mcUser and leaves its userId null.
TEST(JSONModel, RequiredPayloadMissingRejectsOptionalPayloadMissingMaps)
{
    CarpoolListResponseModel list;
    EXPECT_FALSE(JSONModel::initWithDictionary(list, json(R"({"code":"1001","desc":"no","commParam":{}})")));

    LoginResponseModel login;
    ASSERT_TRUE(JSONModel::initWithDictionary(login, reply(R"("retData":{"needCheckcode":"1"})")));
    EXPECT_EQ(login.retData.needCheckcode, "1");
    EXPECT_TRUE(login.retData.mcUser.userId.isNull());

    // Drivers are required inside an optional payload: the payload is left empty.
    CallcarMyDriversResponseModel drivers;
    // retData is optional here yet lacks its required drivers list, so the payload is left empty
    // while the envelope still reads.
    ASSERT_TRUE(JSONModel::initWithDictionary(drivers, reply(R"("retData":{})")));
    EXPECT_EQ(drivers.code, "0000");
}

// myNewVersion is filled from newVersion, and the reply's own myNewVersion is ignored.
// toDictionary writes the value back under newVersion.
TEST(JSONModel, UpgradeTakesTheNewestVersionFromNewVersion)
{
    UpgradeResponseModel record;
    ASSERT_TRUE(JSONModel::initWithDictionary(
        record, reply(R"("retData":{"upgrade":{"newVersion":"1.0.6","myNewVersion":"9.9"}})")));
    EXPECT_EQ(record.retData.upgrade.myNewVersion, "1.0.6");
    EXPECT_EQ(JSONModel::toDictionary(record.retData.upgrade).value("newVersion").toString(), "1.0.6");
}

// A record written by toDictionary and read back compares equal, nested lists and records
// included.
TEST(JSONModel, RecordsSurviveARoundTripThroughADictionary)
{
    CarpoolItemResponseModel item;
    ASSERT_TRUE(JSONModel::initWithDictionary(
        item,
        reply(
            R"("retData":{"carpool":{"carpoolId":"c1","joinMcUserList":[{"userId":"u2","name":"张三"}]},"callcarList":[{"orderId":"1","mcDriver":{"carInfo":{"carNo":"沪A"}}}]})")));
    CarpoolItemResponseModel copy;
    ASSERT_TRUE(JSONModel::initWithDictionary(copy, JSONModel::toDictionary(item)));
    EXPECT_EQ(copy, item);
}
