/*
 * Reads rows by id through prepared statements and builds nested JSON, turning integer ids and
 * counts into strings. user and driver memoise their results in mutable maps, misses included, so
 * one Records repeats no query for the same person. order and carpool are not cached themselves
 * but call user and driver for each person they embed. A missing row gives null JSON.
 */
#include "Records.h"

namespace {

// The order here fixes the column indexes userFromRow reads, 0 for user_id through 14 for tag.
const char *userColumns =
    "user_id, name, nick_name, mobile_phone, email, sex, city, birthday, head_pic_md5, staff_no, credits, "
    "signature, rank, is_first_login, tag";

} // namespace

Records::Records(Database &db, std::string origin) : m_db(db), m_origin(std::move(origin)) {}

std::string Records::pictureUrl(const std::string &md5) const
{
    // An empty md5 gives an empty url rather than a link to "/pictures/.jpg".
    return md5.empty() ? std::string() : m_origin + "/pictures/" + md5 + ".jpg";
}

nlohmann::json Records::userFromRow(const Statement &row) const
{
    // Fields with no column behind them (headImg, isHandPwd, boardAddress, boardPos) get fixed
    // values; carpool overwrites the board fields for each member.
    return {
        {"userId", std::to_string(row.integer(0))},
        {"name", row.text(1)},
        {"nickName", row.text(2)},
        {"mobilePhone", row.text(3)},
        {"email", row.text(4)},
        {"sex", row.text(5)},
        {"city", row.text(6)},
        {"birthday", row.text(7)},
        {"headImg", ""},
        {"headPicMD5", row.text(8)},
        {"headPicUrl", pictureUrl(row.text(8))},
        {"isHandPwd", "0"},
        {"staffNo", row.text(9)},
        {"credits", row.text(10)},
        {"signature", row.text(11)},
        {"rank", row.text(12)},
        {"boardAddress", ""},
        {"boardPos", ""},
        {"isFirstLogin", row.text(13)},
        {"tag", row.text(14)},
    };
}

nlohmann::json Records::user(std::int64_t userId) const
{
    // The record is returned by value, so callers may edit it without touching the cache.
    if (const auto known = m_users.find(userId); known != m_users.end())
        return known->second;
    auto st = m_db.prepare(std::string("SELECT ") + userColumns + " FROM users WHERE user_id = ?", {userId});
    // A missing user is cached as null too, so it is not queried again.
    return m_users[userId] = st.step() ? userFromRow(st) : nlohmann::json();
}

nlohmann::json Records::driver(std::int64_t driverId) const
{
    if (const auto known = m_drivers.find(driverId); known != m_drivers.end())
        return known->second;
    // readDriver's null for a missing driver is cached the same way.
    return m_drivers[driverId] = readDriver(driverId);
}

nlohmann::json Records::readDriver(std::int64_t driverId) const
{
    auto st = m_db.prepare(
        "SELECT driver_id, name, phone_no, head_pic, drive_years, score, join_time, finish_orders, "
        "complete_orders, get_orders, tag, car_id, car_no, car_content, car_use_date FROM drivers WHERE driver_id = ?",
        {driverId});
    if (!st.step())
        return nullptr;
    // The stored path is appended to the origin with nothing inserted between them.
    const std::string headPic = st.text(3);
    return {
        {"driverId", std::to_string(st.integer(0))},
        {"carInfo",
         {{"carId", st.text(11)}, {"content", st.text(13)}, {"carNo", st.text(12)}, {"useDate", st.text(14)}}},
        {"joinTime", st.text(6)},
        {"finishOrders", st.text(7)},
        {"completeOrders", st.text(8)},
        {"getOrders", st.text(9)},
        {"headPic", headPic.empty() ? std::string() : m_origin + headPic},
        {"phoneNo", st.text(2)},
        {"driveYears", st.text(4)},
        {"name", st.text(1)},
        {"score", st.text(5)},
        {"tag", st.text(10)},
    };
}

nlohmann::json Records::order(std::int64_t orderId) const
{
    auto st = m_db.prepare(
        "SELECT order_id, order_type, create_time, get_time, start_time, finish_time, status, cancel_type, "
        "driver_id, user_id, from_addr, from_edited, from_lng, from_lat, to_addr, to_edited, to_lng, to_lat, "
        "distance, expect_time, driver_scores, staff_scores FROM orders WHERE order_id = ?",
        {orderId});
    if (!st.step())
        return nullptr;
    // mcDriver is null for a NULL driver_id, without any driver lookup.
    nlohmann::json o = {
        {"orderId", std::to_string(st.integer(0))},
        {"orderType", st.text(1)},
        {"createTime", st.text(2)},
        {"getTime", st.text(3)},
        {"startTime", st.text(4)},
        {"finishTime", st.text(5)},
        {"status", st.text(6)},
        {"cancelType", st.text(7)},
        {"mcDriver", st.isNull(8) ? nlohmann::json() : driver(st.integer(8))},
        {"mcUser", user(st.integer(9))},
        {"from", st.text(10)},
        {"fromEdited", st.text(11)},
        {"fromLongitude", st.text(12)},
        {"fromLatitude", st.text(13)},
        {"to", st.text(14)},
        {"toEdited", st.text(15)},
        {"toLongitude", st.text(16)},
        {"toLatitude", st.text(17)},
        {"distance", st.text(18)},
        {"expectTime", st.text(19)},
        {"driverScores", st.text(20)},
        {"staffScores", st.text(21)},
    };
    return o;
}

nlohmann::json Records::carpool(std::int64_t carpoolId) const
{
    auto st = m_db.prepare(
        "SELECT carpool_id, title, content, from_addr, from_edit, from_lng, from_lat, to_addr, to_edit, to_lng, "
        "to_lat, creator_id, depart_time, user_max, post_time, spend_time, distance, expired, "
        "(SELECT COUNT(*) FROM carpool_members WHERE carpool_members.carpool_id = carpools.carpool_id) "
        "FROM carpools WHERE carpool_id = ?",
        {carpoolId});
    if (!st.step())
        return nullptr;
    const std::int64_t creator = st.integer(11);
    // Kept as integers so seatLeft can be computed; userMax goes back into the reply as text.
    const std::int64_t userMax = st.integer(13);
    const std::int64_t members = st.integer(18);
    // The creator leads the list so that a reader taking entry 0 as the creator sees the members from 1 on.
    nlohmann::json joined = nlohmann::json::array({user(creator)});
    auto m = m_db.prepare(
        "SELECT user_id, board_addr, board_pos FROM carpool_members WHERE carpool_id = ? ORDER BY seq", {carpoolId});
    while (m.step()) {
        // user() returns a copy, so setting the board fields changes neither the cached record nor
        // the creator's entries.
        nlohmann::json member = user(m.integer(0));
        member["boardAddress"] = m.text(1);
        member["boardPos"] = m.text(2);
        joined.push_back(member);
    }
    // seatLeft is clamped at zero: userMax 4 with 5 members gives "0", not "-1".
    return {
        {"carpoolId", std::to_string(st.integer(0))},
        {"title", st.text(1)},
        {"content", st.text(2)},
        {"from", st.text(3)},
        {"fromEdit", st.text(4)},
        {"fromLongitude", st.text(5)},
        {"fromLatitude", st.text(6)},
        {"to", st.text(7)},
        {"toEdit", st.text(8)},
        {"toLongitude", st.text(9)},
        {"toLatitude", st.text(10)},
        {"mcUser", user(creator)},
        {"joinMcUserList", joined},
        {"departTime", st.text(12)},
        {"userMax", std::to_string(userMax)},
        {"postTime", st.text(14)},
        {"spendTime", st.text(15)},
        {"distance", st.text(16)},
        {"isExpire", st.integer(17) ? "0" : "1"},
        {"doUpDown", "0"},
        {"seatLeft", std::to_string(std::max<std::int64_t>(0, userMax - members))},
    };
}
