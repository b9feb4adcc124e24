/*
 * Serves the mc.carpool calls, each checking its input and answering from or writing to the
 * carpools and carpool_members tables. The calls that name a carpool first resolve it through
 * carpoolOf, and the calls that change one return the carpool rebuilt by Records. list builds one
 * SQL query from optional seat, time and place filters. When a place text is given, list reads
 * through the text index, which must be caught up before the query runs. All state lives in the
 * database; the only member besides it is that index.
 */
#include "CarpoolApi.h"

#include "Clock.h"
#include "Numbers.h"
#include "Page.h"
#include "Records.h"
#include "ResultCodes.h"
#include "Sql.h"

using nlohmann::json;

namespace {

// "a:b" with either side optional; nothing when the text is not of that form.
std::optional<std::pair<std::string, std::string>> splitRange(const std::string &text)
{
    // An empty filter means no bound on either side, while "3" or "1:2:3" is refused. For example,
    // "2:" gives ("2", "") and ":5" gives ("", "5").
    if (text.empty())
        return std::pair<std::string, std::string>{};
    const size_t colon = text.find(':');
    if (colon == std::string::npos || text.find(':', colon + 1) != std::string::npos)
        return std::nullopt;
    return std::pair{text.substr(0, colon), text.substr(colon + 1)};
}

} // namespace

CarpoolApi::CarpoolApi(Database &db) : m_db(db), m_places(db) {}

void CarpoolApi::registerCalls(ApiRouter &router)
{
    router.add({"mc.carpool.list", true, {}, json::object(), [this](ApiCall &c) { return list(c); }});
    router.add({"mc.carpool.item",
                true,
                {"carpoolId"},
                {{"carpool", json::object()}, {"callcarList", json::array()}},
                [this](ApiCall &c) { return item(c); }});
    router.add({"mc.carpool.add",
                true,
                {"content", "from", "fromEdit", "fromLongitude", "fromLatitude", "to", "toEdit", "toLongitude",
                 "toLatitude", "departTime", "userMax", "spendTime", "distance"},
                nullptr,
                [this](ApiCall &c) { return add(c); },
                {{"content", maxRemarkChars, "拼车说明"}}});
    router.add(
        {"mc.carpool.join", true, {"carpoolId", "type"}, json::object(), [this](ApiCall &c) { return join(c); }});
    router.add({"mc.carpool.kickout", true, {"carpoolId", "userId"}, json::object(), [this](ApiCall &c) {
                    return kickout(c);
                }});
    router.add({"mc.carpool.delete", true, {"carpoolId"}, nullptr, [this](ApiCall &c) { return remove(c); }});
}

// Gives nothing both for a carpoolId that is not a number and for one with no row.
std::optional<std::int64_t> CarpoolApi::carpoolOf(const ApiCall &call) const
{
    const auto id = Numbers::parse(call.value("carpoolId"));
    if (!id || !m_db.scalarInt("SELECT COUNT(*) FROM carpools WHERE carpool_id = ?", {*id}))
        return std::nullopt;
    return id;
}

bool CarpoolApi::isMember(std::int64_t carpoolId, std::int64_t userId) const
{
    return m_db.scalarInt("SELECT COUNT(*) FROM carpool_members WHERE carpool_id = ? AND user_id = ?",
                          {carpoolId, userId});
}

ApiResult CarpoolApi::list(ApiCall &call)
{
    // Both filters are read as "low:high"; a missing filter gives two empty bounds and adds no
    // condition.
    const auto seats = splitRange(call.value("seatRemain"));
    const auto depart = splitRange(call.value("departTime"));
    if (!seats || !depart)
        return ApiResult::refuse(ResultCodes::BadValue, "查询条件不正确");
    const auto asked = Page::of(call);
    if (const auto *refused = std::get_if<ApiResult>(&asked))
        return *refused;
    const Page &page = std::get<Page>(asked);

    // The always-true start lets every condition below be appended with " AND ".
    std::string where = " WHERE 1";
    std::vector<SqlValue> args;
    // Seats left is user_max minus the member rows, so the creator does not take a seat. With
    // user_max 4 and two members it is 2, which "1:" keeps and ":1" drops.
    const std::string seatLeft = "(user_max - (SELECT COUNT(*) FROM carpool_members "
                                 "WHERE carpool_members.carpool_id = carpools.carpool_id))";
    for (const auto &[bound, op] : {std::pair{seats->first, ">="}, std::pair{seats->second, "<="}}) {
        if (bound.empty())
            continue;
        const auto n = Numbers::parse(bound);
        if (!n)
            return ApiResult::refuse(ResultCodes::BadValue, "空位条件不正确");
        where += " AND " + seatLeft + " " + op + " ?";
        args.emplace_back(*n);
    }
    for (const auto &[bound, op] : {std::pair{depart->first, ">="}, std::pair{depart->second, "<="}}) {
        if (bound.empty())
            continue;
        if (!Clock::isStamp(bound))
            return ApiResult::refuse(ResultCodes::BadValue, "出发时间条件不正确");
        where += std::string(" AND depart_time ") + op + " ?";
        args.emplace_back(bound);
    }
    std::string source = " FROM carpools";
    std::string order = " ORDER BY post_time DESC, carpool_id DESC";
    const std::string fromText = call.value("qFromAddr");
    const std::string toText = call.value("qToAddr");
    // The ? placeholders are filled in the order they were appended: seat bounds, time bounds, the
    // index query, then the substring texts. Any new condition must add its argument at the same
    // point.
    if (!fromText.empty() || !toText.empty()) {
        // The index hands over, in the list's order, the carpools that may hold the texts; the
        // substring test below keeps those that do.
        m_places.catchUp();
        source = CarpoolTextIndex::source();
        // The index's row order stands in for post_time DESC, carpool_id DESC, so a page is read
        // in the same order as the unfiltered list.
        order = CarpoolTextIndex::order;
        where += std::string(" AND ") + CarpoolTextIndex::matches;
        args.emplace_back(CarpoolTextIndex::query(fromText, toText));
    }
    // Each text must appear in either the address or the edited name of its side; instr returns 0
    // when it is absent.
    if (!fromText.empty()) {
        where += " AND (instr(from_addr, ?) > 0 OR instr(from_edit, ?) > 0)";
        args.emplace_back(fromText);
        args.emplace_back(fromText);
    }
    if (!toText.empty()) {
        where += " AND (instr(to_addr, ?) > 0 OR instr(to_edit, ?) > 0)";
        args.emplace_back(toText);
        args.emplace_back(toText);
    }

    Records records(m_db, call.origin());
    json carpools = json::array();
    // The page's read reports whether rows remain past this page, and the reply passes that on as
    // its "more" flag.
    const bool more = page.read(m_db, "SELECT carpools.carpool_id" + source + where + order, args,
                                [&](std::int64_t id) { carpools.push_back(records.carpool(id)); });
    return ApiResult::ok(page.reply({{"carpoolList", carpools}, {"timeline", Clock::stamp()}}, more));
}

ApiResult CarpoolApi::item(ApiCall &call)
{
    const auto id = carpoolOf(call);
    if (!id)
        return ApiResult::refuse(ResultCodes::NoCarpool, "拼车不存在");
    Records records(m_db, call.origin());
    json orders = json::array();
    // Orders tied to the carpool are listed newest first, with the order id breaking ties in
    // create time.
    auto st = m_db.prepare("SELECT order_id FROM orders WHERE carpool_id = ? ORDER BY create_time DESC, order_id DESC",
                           {std::to_string(*id)});
    while (st.step())
        orders.push_back(records.order(st.integer(0)));
    return ApiResult::ok({{"carpool", records.carpool(*id)}, {"callcarList", orders}});
}

ApiResult CarpoolApi::add(ApiCall &call)
{
    const auto userMax = Numbers::parse(call.value("userMax"));
    // Seat counts outside 1 to 99, or text that is not a number, are refused before anything is
    // written.
    if (!userMax || *userMax < 1 || *userMax > 99)
        return ApiResult::refuse(ResultCodes::BadValue, "空位数不正确");
    if (!Clock::isStamp(call.value("departTime")))
        return ApiResult::refuse(ResultCodes::BadValue, "出发时间不正确");
    if (call.value("from").empty() || call.value("to").empty())
        return ApiResult::refuse(ResultCodes::BadValue, "请选择起点和终点");
    // The title is built from the two edited names, for example "Gate A - Station". The post time
    // is now, and the insert trigger notes the row for the text index.
    const std::int64_t id = m_db.insert(
        "INSERT INTO carpools (creator_id, title, content, from_addr, from_edit, from_lng, from_lat, to_addr, to_edit, "
        "to_lng, to_lat, depart_time, user_max, post_time, spend_time, distance) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {call.userId(), call.value("fromEdit") + " - " + call.value("toEdit"), call.value("content"),
         call.value("from"), call.value("fromEdit"), call.value("fromLongitude"), call.value("fromLatitude"),
         call.value("to"), call.value("toEdit"), call.value("toLongitude"), call.value("toLatitude"),
         call.value("departTime"), *userMax, Clock::stamp(), call.value("spendTime"), call.value("distance")});
    return ApiResult::ok({{"carpool", Records(m_db, call.origin()).carpool(id)}}, "拼车发布成功");
}

ApiResult CarpoolApi::join(ApiCall &call)
{
    const auto id = carpoolOf(call);
    if (!id)
        return ApiResult::refuse(ResultCodes::NoCarpool, "拼车不存在");
    const std::int64_t user = call.userId();
    const std::string type = call.value("type");
    // Type "1" means leave and "0" means join; any other type is refused.
    if (type == "1") {
        if (!isMember(*id, user))
            return ApiResult::refuse(ResultCodes::NotMember, "您不在该拼车中");
        m_db.exec("DELETE FROM carpool_members WHERE carpool_id = ? AND user_id = ?", {*id, user});
        return ApiResult::ok(json::object(), "退出拼车成功");
    }
    if (type != "0")
        return ApiResult::refuse(ResultCodes::BadValue, "操作类型不正确");

    // carpoolOf has just found this carpool, so the single row is read without another check.
    auto st = m_db.prepare("SELECT creator_id, expired, user_max, (SELECT COUNT(*) FROM carpool_members "
                           "WHERE carpool_members.carpool_id = carpools.carpool_id) FROM carpools WHERE carpool_id = ?",
                           {*id});
    st.step();
    // The checks run in order: own carpool, then ended, then already a member, then full. A
    // creator asking to join is told it is their own carpool even when it is full.
    if (st.integer(0) == user)
        return ApiResult::refuse(ResultCodes::OwnCarpool, "不能加入自己发起的拼车");
    if (st.integer(1))
        return ApiResult::refuse(ResultCodes::CarpoolOver, "拼车已结束");
    if (isMember(*id, user))
        return ApiResult::refuse(ResultCodes::AlreadyMember, "您已加入该拼车");
    // Column 3 is the current member count and column 2 is user_max. Joining is refused once the
    // count reaches the limit.
    if (st.integer(3) >= st.integer(2))
        return ApiResult::refuse(ResultCodes::CarpoolFull, "拼车已满");
    m_db.exec("INSERT INTO carpool_members (carpool_id, user_id, board_addr, board_pos) VALUES (?, ?, ?, ?)",
              {*id, user, call.value("boardAddr"), call.value("boardPos")});
    return ApiResult::ok({{"carpool", Records(m_db, call.origin()).carpool(*id)}}, "加入成功");
}

ApiResult CarpoolApi::kickout(ApiCall &call)
{
    const auto id = carpoolOf(call);
    if (!id)
        return ApiResult::refuse(ResultCodes::NoCarpool, "拼车不存在");
    if (m_db.scalarInt("SELECT creator_id FROM carpools WHERE carpool_id = ?", {*id}) != call.userId())
        return ApiResult::refuse(ResultCodes::NotCreator, "只有发起人可以踢出成员");
    // Here the userId parameter names the member to remove, while call.userId() is the caller, who
    // must be the creator.
    const auto member = Numbers::parse(call.value("userId"));
    if (!member || !isMember(*id, *member))
        return ApiResult::refuse(ResultCodes::NotMember, "该用户不在拼车中");
    m_db.exec("DELETE FROM carpool_members WHERE carpool_id = ? AND user_id = ?", {*id, *member});
    return ApiResult::ok({{"carpool", Records(m_db, call.origin()).carpool(*id)}}, "踢出成功");
}

ApiResult CarpoolApi::remove(ApiCall &call)
{
    const auto id = carpoolOf(call);
    if (!id)
        return ApiResult::refuse(ResultCodes::NoCarpool, "拼车不存在");
    if (m_db.scalarInt("SELECT creator_id FROM carpools WHERE carpool_id = ?", {*id}) != call.userId())
        return ApiResult::refuse(ResultCodes::NotCreator, "只有发起人可以删除拼车");
    // Deleting the carpool row fires the delete trigger, which notes the carpool so that the next
    // catch-up drops it from the text index.
    m_db.exec("DELETE FROM carpools WHERE carpool_id = ?", {*id});
    return ApiResult::ok(json::object(), "删除拼车成功");
}
