// Feedback kinds and complaints, and activities added through the dev hook.

#include "ServerSuite.h"
#include "support/NamedCases.h"

#include <QJsonArray>

namespace {

// Fixture with nothing of its own: each test here takes the server, the sign-in helper and the
// demo phones from ServerSuite.
class FeedbackRulesTest : public ServerSuite
{};

// One row of the parameter table: the fields that vary from row to row and the answer code the
// call must give.
struct FeedbackCase
{
    const char *name;
    ApiClient::Fields fields;
    const char *code;
};

// gtest prints a parameter through this overload, so a failing row is shown by its name rather
// than as raw bytes.
void PrintTo(const FeedbackCase &c, std::ostream *out)
{
    *out << c.name;
}

class FeedbackKinds : public FeedbackRulesTest, public ::testing::WithParamInterface<FeedbackCase>
{};

TEST_P(FeedbackKinds, AnswerByKindAndOrder)
{
    ApiClient client = signedIn(staffPhone);
    const ApiClient::Fields common{{"content", "内容"}, {"userType", "2"}, {"os", "iOS;debian;12;1.0.5"}};
    // The row's fields are added to the common form; the Carpool and Callcar rows send no orderId
    // or orderType at all, while the System and Salary rows send them empty.
    EXPECT_EQ(code(client.call("mc.feedback.add", common + GetParam().fields)), GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(
    Feedback, FeedbackKinds,
    ::testing::Values(
        FeedbackCase{"System", {{"moduleType", "MT_SYS"}, {"orderId", ""}, {"orderType", ""}}, "0000"},
        FeedbackCase{"Salary", {{"moduleType", "MT_SALARY"}, {"orderId", ""}, {"orderType", ""}}, "0000"},
        FeedbackCase{"Carpool", {{"moduleType", "MT_CARPOOL"}}, "0000"},
        FeedbackCase{"Callcar", {{"moduleType", "MT_CALLCAR"}}, "0000"},
        FeedbackCase{"UnknownKind", {{"moduleType", "MT_OTHER"}}, "9004"},
        FeedbackCase{"OwnOrder", {{"moduleType", "MT_COMPLAINT"}, {"orderId", "5"}, {"orderType", "1"}}, "0000"},
        // Order 9 belongs to another user.
        FeedbackCase{"OthersOrder", {{"moduleType", "MT_COMPLAINT"}, {"orderId", "9"}, {"orderType", "1"}}, "0301"},
        FeedbackCase{"NoOrder", {{"moduleType", "MT_COMPLAINT"}, {"orderId", ""}, {"orderType", ""}}, "0301"}),
    NamedCases::ByName());

TEST_F(FeedbackRulesTest, AddedActivityIsListedFirstWithItsOwnBanner)
{
    ApiClient client = signedIn(staffPhone);
    const int before = retData(client.call("mc.activity.list"))["activityList"].toArray().size();
    // The colour is given as six hex digits here; the next add, with a colour written as a word,
    // must be refused.
    ASSERT_TRUE(server->addActivity({{"title", "植树节"}, {"content", "一起种树"}, {"colour", "2E8B57"}}));
    EXPECT_FALSE(server->addActivity({{"title", "坏颜色"}, {"colour", "red"}}));
    const QJsonArray list = retData(client.call("mc.activity.list"))["activityList"].toArray();
    // Exactly one more than before, so the refused add left nothing behind.
    ASSERT_EQ(list.size(), before + 1);
    // The new activity comes first in the list, ahead of the demo ones.
    const QJsonObject added = list.first().toObject();
    EXPECT_EQ(added["title"].toString(), "植树节");
    // The banner link is an absolute URL; cutting off the root URL leaves the path that get takes,
    // and the picture must be served as PNG.
    const DevServerProcess::Reply banner = server->get(added["adPicUrl"].toString().mid(server->rootUrl().size()));
    EXPECT_EQ(banner.status, 200);
    EXPECT_EQ(banner.contentType, "image/png");
}

} // namespace
