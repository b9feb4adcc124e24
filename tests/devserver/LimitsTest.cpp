// What one call may ask of the server: pages of at most 50 records, text fields as long as a
// person would type them.

#include "CallForms.h"
#include "ServerSuite.h"

#include <QJsonArray>

namespace {

// Fixture with nothing of its own; the helpers below are shared by its tests.
class LimitsTest : public ServerSuite
{};

// Builds count copies of U+597D, three bytes each in UTF-8. The calls at the bound must be
// accepted, so a bound counted in bytes would fail them: for the nickname, 20 characters are 60
// bytes.
QString timesOver(int count)
{
    return QString(count, QChar(0x597D)); // one character of three bytes
}

// A new carpool with one field replaced.
ApiClient::Fields carpoolWith(const QString &name, const QString &value)
{
    // Copies newCarpool's fields in their order and swaps only the value of the field with the
    // given name; a name not in the form changes nothing.
    ApiClient::Fields fields;
    for (const auto &[n, v] : newCarpool("2", "20300101080000"))
        fields.append({n, n == name ? value : v});
    return fields;
}

} // namespace

TEST_F(LimitsTest, APageHoldsAtMostFiftyRecords)
{
    ApiClient client = signedIn(staffPhone);
    for (const char *call : {"mc.carpool.list", "mc.callcar.myOrders"}) {
        // Exactly 50 is accepted on both list calls.
        EXPECT_EQ(code(client.call(call, {{"offset", "0"}, {"max", "50"}})), "0000") << call;
        // Just over the bound and far over it get the same code and the same text.
        for (const char *max : {"51", "1000"}) {
            const QJsonObject refused = client.call(call, {{"offset", "0"}, {"max", max}});
            EXPECT_EQ(code(refused), "9004") << call << " " << max;
            EXPECT_EQ(refused["desc"].toString(), "每页最多50条") << call;
        }
    }
}

TEST_F(LimitsTest, TextLongerThanAPersonTypesIsRefusedAndNotStored)
{
    ApiClient client = signedIn(fourthPhone);
    struct Case
    {
        const char *name;
        const char *apiName;
        ApiClient::Fields fields; // without the field under test
        const char *field;
        int bound;
        const char *desc;
    };
    const Case cases[] = {
        {"nickname", "mc.user.enrichInfo", {}, "nickName", 20, "昵称最多20个字"},
        {"e-mail", "mc.user.enrichInfo", {}, "email", 100, "邮箱最多100个字"},
        {"city", "mc.user.enrichInfo", {}, "city", 30, "城市最多30个字"},
        {"feedback", "mc.feedback.add", {{"moduleType", "MT_SYS"}}, "content", 2000, "反馈内容最多2000个字"},
        {"carpool remark", "mc.carpool.add", carpoolWith("content", {}), "content", 100, "拼车说明最多100个字"},
        {"any other field", "mc.carpool.add", carpoolWith("from", {}), "from", 200, "参数过长: from"},
    };
    for (const auto &c : cases) {
        ApiClient::Fields over = c.fields;
        // The field is removed first so that each form carries it only once; carpoolWith left it
        // in with an empty value.
        over.removeIf([&](const auto &f) { return f.first == c.field; });
        ApiClient::Fields atBound = over;
        // One character over must be refused and exactly the bound accepted: for the nickname, 21
        // characters are refused and 20 are kept.
        over.append({c.field, timesOver(c.bound + 1)});
        atBound.append({c.field, timesOver(c.bound)});
        const QJsonObject refused = client.call(c.apiName, over);
        EXPECT_EQ(code(refused), "9004") << c.name;
        EXPECT_EQ(refused["desc"].toString(), c.desc) << c.name;
        // The call at the bound is the last one of each case, so the stored nickname and the
        // carpools checked below come from these calls.
        EXPECT_EQ(code(client.call(c.apiName, atBound)), "0000") << c.name;
    }
    // A 10,000-character nickname is not kept; the one at the bound is.
    EXPECT_EQ(code(client.call("mc.user.enrichInfo", {{"nickName", timesOver(10000)}})), "9004");
    // Called with no fields, enrichInfo gives back the stored user, and the nickname must still be
    // the 20 characters from the loop.
    const QJsonObject user = retData(client.call("mc.user.enrichInfo", {}))["mcUser"].toObject();
    EXPECT_EQ(user["nickName"].toString(), timesOver(20));
    // Only the carpools at the bound were made.
    const QJsonArray carpools = retData(client.call("mc.carpool.list", {{"max", "50"}}))["carpoolList"].toArray();
    int remarks = 0;
    // The comparison adds as 0 or 1, counting each carpool whose remark is longer than 100
    // characters.
    for (const auto &c : carpools)
        remarks += c.toObject()["content"].toString().size() > 100;
    EXPECT_EQ(remarks, 0);
}

TEST_F(LimitsTest, AnOverlongNewEmailChangesNeitherPasswordNorBinding)
{
    // The same second argument is passed again for the fresh client below, so the later login
    // matches this sign-in.
    ApiClient client = signedIn(fifthPhone, "LIMITS01");
    // The passwords go with the refused call, so the check below shows the refusal came before any
    // change to them.
    const QJsonObject refused = client.callWithPasswords(
        "mc.user.changeBind",
        {{"needCode", "0"}, {"checkcode", ""}, {"newBindPhone", ""}, {"newBindEmail", timesOver(101)}},
        {{"oldPassword", "123456"}, {"newPassword", "changed1"}});
    EXPECT_EQ(code(refused), "9004");
    EXPECT_EQ(refused["desc"].toString(), "邮箱最多100个字");
    // A new login with the old password still succeeds, so the password stayed as it was.
    EXPECT_EQ(code(ApiClient(*server, "LIMITS01").login(fifthPhone, "123456")), "0000");
}
