/*
 * Exercises the value helpers of NSObject_TypeEncode and objectByClass, which builds a typed
 * object from a map parsed from JSON. Payload text goes through json() and then objectByClass,
 * which gives an object only when at least one key fills a property. Keys that match no property,
 * and null values, are skipped. The payload's id is never copied. Numbers are written into string
 * fields as text, while text is parsed into numeric, boolean and date fields. Nested objects are
 * parented to the object that holds them. A number that its field's type cannot hold leaves that
 * field at its default.
 */
#include "support/ConversionProbe.h"

#include "core/store/MessageDto.h"
#include "core/util/NSDictionary_LK_NSDictionary2Object.h"
#include "core/util/NSObject_TypeEncode.h"
#include "core/wire/EventModel.h"

#include <QJsonDocument>
#include <QPoint>
#include <gtest/gtest.h>

using namespace NSObject_TypeEncode;
using NSDictionary_LK_NSDictionary2Object::objectByClass;

namespace {

// Invalid JSON, or a top-level array, gives an empty map rather than failing, because toMap() of a
// non-map variant is empty.
QVariantMap json(const char *text)
{
    return QJsonDocument::fromJson(text).toVariant().toMap();
}

} // namespace

TEST(DictionaryConversion, ValueConversionTable)
{
    // Each row lists an input, its expected asString text, its asNumber result (an invalid
    // QVariant where no number is read), and its asInteger result, which truncates, as in 12.5 to
    // 12 and 121.4737 to 121, and falls back to 0 where asNumber gives nothing.
    const struct
    {
        QVariant value;
        QString string;
        QVariant number;
        qint64 integer;
    } cases[] = {
        {QString("12"), "12", 12.0, 12},
        {QString("12.5"), "12.5", 12.5, 12},
        {QString("-7"), "-7", -7.0, -7},
        {QString("12x"), "12x", 12.0, 12}, // the pattern's "." is any character
        {QString("12.55"), "12.55", QVariant(), 0},
        {QString("3.14159"), "3.14159", QVariant(), 0},
        {QString("abc"), "abc", QVariant(), 0},
        {QString(""), "", QVariant(), 0},
        {1, "1", 1, 1},
        {121.4737, "121.4737", 121.4737, 121},
        {true, "1", true, 1},
        {QVariant::fromValue(nullptr), "<null>", QVariant(), 0},
    };
    for (const auto &c : cases) {
        const std::string label = c.value.toString().toStdString();
        EXPECT_EQ(asString(c.value), c.string) << label;
        EXPECT_EQ(asNumber(c.value), c.number) << label;
        EXPECT_EQ(asInteger(c.value), c.integer) << label;
    }
    // asDate reads the "yyyy-MM-dd HH:mm:ss" form and reads a number as epoch time, so 0 gives the
    // epoch, while the dotted day-first form is invalid. asData gives a null array for non-Latin
    // text and gives decimal text for a number.
    EXPECT_DOUBLE_EQ(asDouble(QString("31.5")), 31.5);
    EXPECT_EQ(asDate(QString("2026-12-14 09:30:05")), QDateTime(QDate(2026, 12, 14), QTime(9, 30, 5)));
    EXPECT_FALSE(asDate(QString("14.12.2026")).isValid());
    EXPECT_EQ(asDate(0).toMSecsSinceEpoch(), 0);
    EXPECT_EQ(asData(QString("abc")), "abc");
    EXPECT_TRUE(asData(QString::fromUtf8("工资")).isNull());
    EXPECT_EQ(asData(42), "42");
    // objectAsBaseClass turns a number into a QString but gives an invalid QVariant for a QPoint
    // target.
    EXPECT_EQ(objectAsBaseClass(7, QMetaType::fromType<QString>()), QString("7"));
    EXPECT_FALSE(objectAsBaseClass(7, QMetaType::fromType<QPoint>()).isValid());
}

TEST(DictionaryConversion, MessageFromPushPayload)
{
    // Both numbers here, 12.5 and 10086, land in string fields as their text. The "unknown" key
    // has no matching field and is dropped.
    const auto message = objectByClass<MessageDto>(json(R"({"id": 99, "title": "通知", "msg": 12.5, "url": "http://x/y",
        "time": "2026-12-14 09:30:00", "read": "0", "staffNo": 10086, "unknown": "skipped"})"));
    ASSERT_TRUE(message);
    EXPECT_FALSE(message->id.isValid()); // the store assigns the row id
    EXPECT_EQ(message->title, QString::fromUtf8("通知"));
    EXPECT_EQ(message->msg, "12.5");
    EXPECT_EQ(message->url, "http://x/y");
    EXPECT_EQ(message->time, "2026-12-14 09:30:00");
    EXPECT_EQ(message->read, "0");
    EXPECT_EQ(message->staffNo, "10086");
}

TEST(DictionaryConversion, NothingToPlaceGivesNothing)
{
    // A lone "id" counts as nothing to place, since the store sets that field itself, so a payload
    // carrying only an id gives no object.
    for (const char *payload : {"{}", R"({"other": 1})", R"({"title": null, "url": null})", R"({"id": 3})"})
        EXPECT_FALSE(objectByClass<MessageDto>(json(payload))) << payload;
}

TEST(DictionaryConversion, JsonNullIsSkippedNotStoredAsText)
{
    const auto message = objectByClass<MessageDto>(json(R"({"title": null, "msg": "body"})"));
    ASSERT_TRUE(message);
    EXPECT_TRUE(message->title.isNull());
    EXPECT_EQ(message->msg, "body");
}

TEST(DictionaryConversion, PropertyKindsTable)
{
    // registerPlaceClass is called before the conversion that fills the places list.
    ConversionProbe::registerPlaceClass();
    // Text "7" fills an int field and also sets a bool field to true. A nested map becomes a child
    // object whose parent is the probe, and the list of maps becomes two place records.
    const auto probe = objectByClass<ConversionProbe>(json(R"({"count": "7", "flag": "7", "ratio": "2.5", "weight": 1.5,
        "big": "123", "data": "abc", "when": "2026-12-14 09:30:05", "anything": "kept out",
        "extra": {"k": "v"}, "nested": {"label": "inner"}, "places": [{"name": "a"}, {"name": "b"}],
        "tags": ["x", 1]})"));
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->count, 7);
    EXPECT_TRUE(probe->flag);
    EXPECT_DOUBLE_EQ(probe->ratio, 2.5);
    EXPECT_FLOAT_EQ(probe->weight, 1.5f);
    EXPECT_EQ(probe->big, 123);
    EXPECT_EQ(probe->data, "abc");
    EXPECT_EQ(probe->when, QDateTime(QDate(2026, 12, 14), QTime(9, 30, 5)));
    EXPECT_FALSE(probe->anything.isValid()); // a property of no stated type is never guessed at
    EXPECT_EQ(probe->extra, QVariantMap({{"k", "v"}}));
    ASSERT_NE(probe->nested, nullptr);
    EXPECT_EQ(probe->nested->label, "inner");
    EXPECT_EQ(probe->nested->parent(), probe.get());
    ASSERT_EQ(probe->places.size(), 2);
    EXPECT_EQ(probe->places[1].name, "b");
    EXPECT_EQ(probe->tags, QVariantList({"x", 1}));

    // Text that holds no number gives 0 or false, and text that holds no date gives an invalid
    // date. This differs from an out-of-range number, which leaves the field's default of -1 in
    // place.
    const auto zero = objectByClass<ConversionProbe>(json(R"({"count": "many", "flag": "no", "when": "soon"})"));
    ASSERT_TRUE(zero);
    EXPECT_EQ(zero->count, 0);
    EXPECT_FALSE(zero->flag);
    EXPECT_FALSE(zero->when.isValid());
}

// Every payload here holds only out-of-range values, so each field keeps the default that these
// expectations show: -1 for count, small and big, false for flag, and 7 for unsignedBig. The cases
// include ±1e300, a 20-digit string, 5e16 for an int, 40000 for a 16-bit field, 9.3e18 beyond
// qint64, values just one past the int, 16-bit and qint64 limits, and -1 for an unsigned field.
// The flag stays false even when it is given a huge nonzero value.
TEST(DictionaryConversion, NumbersOutOfRangeLeaveTheFieldUnset)
{
    // "ratio" is always set, so that every payload yields an object to look at.
    for (const char *numbers : {R"("count": 1e300, "big": 1e300, "flag": 1e300, "unsignedBig": 1e300)",
                                R"("count": -1e300, "big": -1e300, "flag": -1e300, "unsignedBig": -1)",
                                R"("count": "99999999999999999999", "big": "99999999999999999999",
                                   "flag": "99999999999999999999", "unsignedBig": "99999999999999999999")",
                                R"("count": 5e16, "small": 40000, "big": 9.3e18, "flag": 9.3e18)",
                                R"("count": 2147483648, "small": -32769, "big": 9223372036854775808)"}) {
        const QByteArray payload = QByteArray("{\"ratio\": 1, ") + numbers + "}";
        const auto probe = objectByClass<ConversionProbe>(json(payload.constData()));
        ASSERT_TRUE(probe) << payload.constData();
        EXPECT_EQ(probe->count, -1) << payload.constData();
        EXPECT_EQ(probe->small, -1) << payload.constData();
        EXPECT_EQ(probe->big, -1) << payload.constData();
        EXPECT_FALSE(probe->flag) << payload.constData();
        EXPECT_EQ(probe->unsignedBig, 7u) << payload.constData();
    }

    // The exact limits are accepted, such as 2147483647 for int, -32768 for 16 bits and the qint64
    // minimum. The flag takes 1e18, which a qint64 can hold, and becomes true.
    const auto edges = objectByClass<ConversionProbe>(json(R"({"count": 2147483647, "small": -32768,
        "big": -9223372036854775808, "unsignedBig": "12", "flag": 1e18})"));
    ASSERT_TRUE(edges);
    EXPECT_EQ(edges->count, 2147483647);
    EXPECT_EQ(edges->small, -32768);
    EXPECT_EQ(edges->big, std::numeric_limits<qint64>::min());
    EXPECT_EQ(edges->unsignedBig, 12u);
    EXPECT_TRUE(edges->flag);

    // The record that showed it: an activity whose identifier no integer holds.
    const QVariant event = objectByClass(json(R"({"activityId": 1e300, "status": 5e16, "title": "t"})"),
                                         QMetaType::fromType<EventModel>());
    ASSERT_TRUE(event.isValid());
    // The value-type EventModel is still built because of its title, while its two unholdable
    // numbers stay 0.
    EXPECT_EQ(event.value<EventModel>().activityId, 0);
    EXPECT_EQ(event.value<EventModel>().status, 0);
    EXPECT_EQ(event.value<EventModel>().title, "t");

    // asInteger gives 0 for values out of range. asWholeNumber gives nullopt below the qint64
    // minimum of about -9.22e18, but returns 5e16 exactly.
    EXPECT_EQ(asInteger(1e300), 0);
    EXPECT_EQ(asInteger(QString("99999999999999999999")), 0);
    EXPECT_EQ(asWholeNumber(-9.3e18), std::nullopt);
    EXPECT_EQ(asWholeNumber(5e16), qint64(50000000000000000));
    EXPECT_FALSE(asDate(1e300).isValid());
}

TEST(DictionaryConversion, ContainerClasses)
{
    const QVariantMap payload = json(R"({"a": 1, "b": "x"})");
    // When the target is a map, the payload is returned unchanged. A list target gives "key:value"
    // strings in key order, and a QString target gives compact JSON text.
    EXPECT_EQ(objectByClass(payload, QMetaType::fromType<QVariantMap>()), payload);
    EXPECT_EQ(objectByClass(payload, QMetaType::fromType<QVariantList>()), QVariantList({"a:1", "b:x"}));
    EXPECT_EQ(objectByClass(payload, QMetaType::fromType<QString>()), QString(R"({"a":1,"b":"x"})"));
}
