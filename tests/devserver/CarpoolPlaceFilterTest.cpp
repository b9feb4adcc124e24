// The carpool list's place filters, served from the place index: a carpool is listed exactly when
// the text is part of its address or of the name given to it, the same carpools in the same order
// and on the same pages as a test of every carpool finds, whatever the text holds; and the index
// follows every change of the carpools, whoever writes the state file, from before it or since.

#include "CallForms.h"
#include "GramTokenizer.h"
#include "ServerSuite.h"
#include "Sql.h"

#include <QJsonArray>

#include <memory>

namespace {

struct Place
{
    std::string address;
    std::string name;
};

// Addresses and names of every kind a filter meets.
const std::vector<Place> &places()
{
    static const std::vector<Place> all = {
        {"上海市浦东新区浦东国际机场", "浦东机场"},
        {"上海市长宁区虹桥机场T2航站楼", "虹桥机场T2"},
        {"上海市黄浦区人民大道200号", "人民广场"},
        {"上海市徐汇区漕溪北路1号", "徐家汇/漕溪北路"},
        {"机场路88弄", "机场"},
        {"Plaza 66, 1266 West Nanjing Road", "Plaza 66"},
        {"plaza", "PLAZA"},
        {"Century Ave. (east gate)", "A-B·C"},
        {"100%满意停车场", "50% off"},
        {"a_b_c 路", "__init__"},
        {"“引号”里的地方", "\"quoted\" it's"},
        {"A  B 两个空格", "\ttab AND OR NOT"},
        {"🚗停车场", "🚗"},
        {std::string("零\0字符", 7), "control\x01 char"},
        {"", ""},
        {"上海市浦东新区世纪大道1号上海环球金融中心观光厅入口处往东再走一百米左手边的第二个门", "环球金融中心"},
    };
    return all;
}

// Post times with ties, given in an order other than the ids'.
const char *const postTimes[] = {"20261201080000", "20261130230000", "20261201080000",
                                 "20270101000000", "20261201075959", "19991231235959"};
constexpr int seededCarpools = 150;
constexpr std::int64_t firstSeededId = 100;

// The state file in a server's data folder, opened as another program would, with the tokenizer
// of the place index known, so that the index itself can be dropped.
std::unique_ptr<Database> openState(const QString &dataDir)
{
    auto db = std::make_unique<Database>((dataDir + "/devserver.sqlite").toStdString());
    GramTokenizer::registerWith(db->fts5());
    return db;
}

// What the state file was before the place index.
void dropPlaceIndex(Database &db)
{
    db.execScript(
        "DROP TRIGGER carpool_text_added; DROP TRIGGER carpool_text_changed; DROP TRIGGER carpool_text_removed;"
        "DROP TABLE carpool_text; DROP TABLE carpool_text_rows; DROP TABLE carpool_text_changes;");
}

// Carpools from every place to others, their ids out of the order of their post times.
void seedCarpools(Database &db)
{
    const auto &all = places();
    for (int i = 0; i < seededCarpools; ++i) {
        const Place &from = all[size_t(i) % all.size()];
        const Place &to = all[size_t(i * 5 + 2) % all.size()];
        db.exec("INSERT INTO carpools (carpool_id, creator_id, from_addr, from_edit, to_addr, to_edit, depart_time, "
                "user_max, post_time) VALUES (?, 1, ?, ?, ?, ?, '20261215080000', ?, ?)",
                {firstSeededId + (i * 61) % seededCarpools, from.address, from.name, to.address, to.name,
                 std::int64_t(1 + i % 4), std::string(postTimes[size_t(i * 7) % std::size(postTimes)])});
    }
}

struct Filter
{
    const char *name;
    QString from;
    QString to;
    QString seats; // seatRemain, "low:high"
};

// The carpools a filter keeps, as a test of every carpool finds them: newest post first.
QStringList substringTest(Database &db, const Filter &filter)
{
    const QStringList seats = filter.seats.isEmpty() ? QStringList{"-1000", "1000"} : filter.seats.split(':');
    auto st = db.prepare(
        "SELECT carpool_id FROM carpools WHERE (?1 = '' OR instr(from_addr, ?1) > 0 OR instr(from_edit, ?1) > 0) "
        "AND (?2 = '' OR instr(to_addr, ?2) > 0 OR instr(to_edit, ?2) > 0) AND user_max - (SELECT COUNT(*) FROM "
        "carpool_members WHERE carpool_members.carpool_id = carpools.carpool_id) BETWEEN ?3 AND ?4 "
        "ORDER BY post_time DESC, carpool_id DESC",
        {filter.from.toStdString(), filter.to.toStdString(), seats[0].toLongLong(), seats[1].toLongLong()});
    QStringList ids;
    while (st.step())
        ids << QString::number(st.integer(0));
    return ids;
}

struct Page
{
    QStringList ids;
    QString lastPage;
};

Page listPage(ApiClient &client, const Filter &filter, int offset, int max)
{
    const QJsonObject reply = client.call("mc.carpool.list", {{"seatRemain", filter.seats},
                                                              {"departTime", ":"},
                                                              {"qFromAddr", filter.from},
                                                              {"qToAddr", filter.to},
                                                              {"offset", QString::number(offset)},
                                                              {"max", QString::number(max)}});
    Page page{{}, retData(reply)["lastPage"].toString()};
    for (const auto &c : retData(reply)["carpoolList"].toArray())
        page.ids << c.toObject()["carpoolId"].toString();
    return page;
}

QString carpoolIdOf(const QJsonObject &reply)
{
    return retData(reply)["carpool"].toObject()["carpoolId"].toString();
}

// Every page of max carpools of the filter, as the list gives them and as the substring test
// does, the same.
void expectSamePages(ApiClient &client, Database &db, const Filter &filter, int max)
{
    const QStringList expected = substringTest(db, filter);
    for (int offset = 0; offset <= expected.size(); offset += max) {
        const Page page = listPage(client, filter, offset, max);
        EXPECT_EQ(page.ids, expected.mid(offset, max)) << filter.name << ", offset " << offset;
        EXPECT_EQ(page.lastPage, offset + max >= expected.size() ? "1" : "0") << filter.name << ", offset " << offset;
    }
}

} // namespace

TEST(CarpoolPlaceFilter, ListsWhatASubstringTestOfEveryCarpoolFinds)
{
    QTemporaryDir folder;
    {
        DevServerProcess first(folder.path()); // writes the demo data
        ASSERT_TRUE(first.isRunning());
    }
    {
        // A state file from before the place index, grown by another program.
        const auto db = openState(folder.path());
        dropPlaceIndex(*db);
        seedCarpools(*db);
    }
    DevServerProcess server(folder.path());
    ASSERT_TRUE(server.isRunning());
    ApiClient client(server);
    ASSERT_EQ(code(client.login(staffPhone)), "0000");
    const auto db = openState(folder.path());

    // Two hundred characters (a field's bound), each piece of three of them a different one.
    QString longest;
    for (int i = 0; i < 200; ++i)
        longest += QChar(0x4E00 + i * 7);
    const Filter filters[] = {
        {"no place", "", "", ""},
        {"two Chinese characters", "", "机场", ""},
        {"two characters of a start", "机场", "", ""},
        {"one Chinese character", "场", "", ""},
        {"three characters", "", "国际机", ""},
        {"more than three characters", "", "虹桥机场T2", ""},
        {"a whole address", "上海市黄浦区人民大道200号", "", ""},
        {"Latin letters in their case", "Plaza", "", ""},
        {"the same letters in small", "plaza", "", ""},
        {"one letter", "a", "", ""},
        {"digits", "200", "", ""},
        {"one digit", "", "6", ""},
        {"punctuation", "·", "(", ""},
        {"a slash", "/", "", ""},
        {"a percent sign", "%", "", ""},
        {"a percent sign in a text", "100%", "", ""},
        {"an underscore", "", "_", ""},
        {"LIKE's wildcards together", "%_", "", ""},
        {"a double quote", "\"", "", ""},
        {"an apostrophe", "'", "", ""},
        {"query words", "AND", "OR NOT", ""},
        {"query syntax", "from_side : *", "{to_side}", ""},
        {"a space", " ", "", ""},
        {"two spaces", "  ", "", ""},
        {"a tab", "\t", "", ""},
        {"a character beyond the basic plane", "🚗", "", ""},
        {"a control character", "\x01", "", ""},
        {"a NUL character", QString(QChar(0)), "", ""},
        {"NUL within a text", QString("零") + QChar(0) + "字", "", ""},
        {"across an address and its name", "弄机", "", ""},
        {"across them with a line break", "弄\n机", "", ""},
        {"its pieces in an address and its name", "新区浦东机场", "", ""},
        {"longer than any address", QString(150, QChar(0x957F)), "", ""},
        {"as long as a call takes, on both sides", longest, longest, ""},
        {"in no address", "火星", "", ""},
        {"both sides", "人民", "机场", ""},
        {"a place and seats", "场", "", "1:2"},
    };
    for (const Filter &filter : filters) {
        expectSamePages(client, *db, filter, 7);
        expectSamePages(client, *db, filter, 50);
    }
}

TEST(CarpoolPlaceFilter, FollowsEveryChangeOfTheCarpools)
{
    DevServerProcess server;
    ASSERT_TRUE(server.isRunning());
    ApiClient client(server);
    ASSERT_EQ(code(client.login(staffPhone)), "0000");
    const auto db = openState(server.dataDir());
    const auto listedTo = [&](const QString &to) { return listPage(client, {"", "", to, ""}, 0, 50).ids; };

    ApiClient::Fields form = newCarpool("3", "20301201080000");
    for (auto &[name, value] : form) {
        if (name == "toEdit")
            value = "T3航站楼";
    }
    const QString added = carpoolIdOf(client.call("mc.carpool.add", form));
    EXPECT_EQ(listedTo("T3"), QStringList{added});

    // Another program renames it, adds one and moves its post time before the first's.
    db->exec("UPDATE carpools SET to_edit = 'T4航站楼' WHERE carpool_id = ?", {added.toLongLong()});
    EXPECT_EQ(listedTo("T3"), QStringList{});
    EXPECT_EQ(listedTo("T4"), QStringList{added});
    const QString other = QString::number(
        db->insert("INSERT INTO carpools (creator_id, to_addr, to_edit, post_time) VALUES (1, '', 'T4停车场', ?)",
                   {std::string("20991231235959")}));
    EXPECT_EQ(listedTo("T4"), QStringList({other, added}));
    db->exec("UPDATE carpools SET post_time = '20000101000000' WHERE carpool_id = ?", {other.toLongLong()});
    EXPECT_EQ(listedTo("T4"), QStringList({added, other}));

    // One is deleted by a call, the other by another program.
    EXPECT_EQ(code(client.call("mc.carpool.delete", {{"carpoolId", added}})), "0000");
    EXPECT_EQ(listedTo("T4"), QStringList{other});
    db->exec("DELETE FROM carpools WHERE carpool_id = ?", {other.toLongLong()});
    EXPECT_EQ(listedTo("T4"), QStringList{});
}

TEST(CarpoolPlaceFilter, ACarpoolTheIndexCannotOrderIsNamedAndRefused)
{
    QTemporaryDir folder;
    {
        DevServerProcess server(folder.path());
        ASSERT_TRUE(server.isRunning());
        ApiClient client(server);
        ASSERT_EQ(code(client.login(staffPhone)), "0000");
        // Another program writes a post time that is not a time.
        openState(folder.path())
            ->exec("INSERT INTO carpools (creator_id, from_addr, post_time) VALUES (1, '机场', 'yesterday')");
        EXPECT_EQ(code(client.call("mc.carpool.list", {{"qFromAddr", "机场"}})), "9999");
        EXPECT_EQ(code(client.call("mc.carpool.list", {})), "0000");
    }
    // The next start names the carpool and its post time, and ends.
    EXPECT_FALSE(DevServerProcess(folder.path()).isRunning());
}
