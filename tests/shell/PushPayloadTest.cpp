/*
 * Checks PushPayload::fromUserInfo, which reads a push's type and message out of the extra_key
 * entry of a notification's user info. The parameterised cases give extra_key as a map, as JSON
 * text, or as something that cannot be read, with type as a number or as text and msg as a map or
 * as JSON text. Each case then compares the resulting type and msg title. A separate test passes
 * JSON text nested inside JSON text. Cases with nothing usable expect type 0 and no msg.
 */
#include "shell/app/PushPayload.h"
#include "support/NamedCases.h"

#include <gtest/gtest.h>

namespace {

// One row of the table: extra goes under extra_key only when it is valid, so an invalid QVariant
// stands for a payload without that key, while type and title are the expected results.
struct Case
{
    const char *name;
    QVariant extra;
    int type;
    std::optional<QString> title; // the msg's "title", or no msg at all
};

// Lets gtest print a failing case by its name rather than its bytes.
void PrintTo(const Case &c, std::ostream *out)
{
    *out << c.name;
}

class PushPayloadTest : public ::testing::TestWithParam<Case>
{};

TEST_P(PushPayloadTest, ReadsTypeAndMessage)
{
    const Case &c = GetParam();
    // Every case carries the same aps alert, so extra_key is the only part that differs between
    // cases.
    QVariantMap userInfo{{"aps", QVariantMap{{"alert", "x"}}}};
    if (c.extra.isValid())
        userInfo.insert("extra_key", c.extra);
    const PushPayload payload = PushPayload::fromUserInfo(userInfo);
    EXPECT_EQ(payload.type, c.type);
    // ASSERT rather than EXPECT, so the title below is never read from an absent msg.
    ASSERT_EQ(payload.msg.has_value(), c.title.has_value());
    if (c.title) {
        EXPECT_EQ(payload.msg->value("title").toString().toStdString(), c.title->toStdString());
    }
}

// The msg map used by the first case, whose title is expected back unchanged.
const QVariantMap kMsg{{"title", "通知"}};

// Failing extras all end at type 0 and no msg: text that is no JSON, no extra at all, and a plain
// integer; msg text that is a JSON array keeps the type but yields no msg.
INSTANTIATE_TEST_SUITE_P(
    Cases, PushPayloadTest,
    ::testing::Values(Case{"Dictionaries", QVariantMap{{"type", 3}, {"msg", kMsg}}, 3, "通知"},
                      Case{"TypeAsTextAndMsgAsJsonText", QVariantMap{{"type", "3"}, {"msg", R"({"title":"通知"})"}}, 3,
                           "通知"},
                      Case{"ExtraAsJsonText", QString(R"({"type":4,"msg":{"title":"通知"}})"), 4, "通知"},
                      Case{"MsgTextThatIsNoObject", QVariantMap{{"type", 3}, {"msg", "[1,2]"}}, 3, std::nullopt},
                      Case{"ExtraTextThatIsNoJson", QString("not json"), 0, std::nullopt},
                      Case{"NoExtra", QVariant(), 0, std::nullopt},
                      Case{"ExtraOfAnotherKind", QVariant(42), 0, std::nullopt}),
    NamedCases::ByName());

TEST(PushPayloadOrderTest, OrderNumberComesThroughNestedJsonTexts)
{
    // Here msg is JSON text escaped inside the extra_key JSON text, and type is the text "4", so
    // both layers must be parsed to give type 4 and an oid of "12".
    const PushPayload payload =
        PushPayload::fromUserInfo({{"extra_key", QString(R"({"type":"4","msg":"{\"oid\":\"12\"}"})")}});
    EXPECT_EQ(payload.type, 4);
    ASSERT_TRUE(payload.msg);
    EXPECT_EQ(payload.msg->value("oid").toString().toStdString(), "12");
}

} // namespace
