/*
 * Registers the mc.callcar.* calls with the router and implements them against the orders, drivers
 * and carpools tables. Every handler acts for the user that the router resolved from the sign, and
 * ownership is checked by matching user_id in the queries. Records builds the JSON for orders and
 * drivers, using the call's origin for absolute addresses. The only state that lives between calls
 * is the recommendation cursor of each user.
 */
#include "CallcarApi.h"

#include "Clock.h"
#include "Numbers.h"
#include "Page.h"
#include "Records.h"
#include "ResultCodes.h"
#include "Sql.h"

#include <algorithm>
#include <set>
#include <sstream>

using nlohmann::json;

CallcarApi::CallcarApi(Database &db) : m_db(db) {}

void CallcarApi::registerCalls(ApiRouter &router)
{
    // carpoolId is required, so the field must be sent even when empty; an empty value means no
    // carpool.
    router.add({"mc.callcar.create",
                true,
                {"distance", "orderType", "startTime", "persions", "prices", "from", "fromEdited", "fromLongitude",
                 "fromLatitude", "to", "toEdited", "toLongitude", "toLatitude", "carpoolId"},
                nullptr,
                [this](ApiCall &c) { return create(c); }});
    // A refused myOrders still carries an empty orders array, as the reply class needs it.
    // orderIds gets its own length bound instead of the default 200 characters.
    router.add({"mc.callcar.myOrders",
                true,
                {},
                {{"orders", json::array()}},
                [this](ApiCall &c) { return myOrders(c); },
                {{"orderIds", maxOrderIdsChars, "订单编号"}}});
    router.add({"mc.callcar.updateStatus", true, {"orderId", "orderStatus"}, nullptr, [this](ApiCall &c) {
                    return updateStatus(c);
                }});
    router.add(
        {"mc.callcar.appraise", true, {"orderId", "score"}, nullptr, [this](ApiCall &c) { return appraise(c); }});
    router.add({"mc.callcar.myDrivers", true, {"type"}, {{"drivers", json::array()}}, [this](ApiCall &c) {
                    return myDrivers(c);
                }});
}

ApiResult CallcarApi::create(ApiCall &call)
{
    const std::string type = call.value("orderType");
    if (type != "1" && type != "2")
        return ApiResult::refuse(ResultCodes::BadValue, "订单类型不正确");
    const std::string startTime = call.value("startTime");
    // A type 2 order must give a valid stamp. A type 1 order may leave startTime empty, but if it
    // sends one, the stamp must be valid.
    if (type == "2" ? !Clock::isStamp(startTime) : !(startTime.empty() || Clock::isStamp(startTime)))
        return ApiResult::refuse(ResultCodes::BadValue, "出发时间不正确");
    if (call.value("from").empty() || call.value("to").empty())
        return ApiResult::refuse(ResultCodes::BadValue, "请选择起点和终点");
    // Left as SQL NULL unless a driverId names an existing driver.
    SqlValue wantedDriver = nullptr;
    if (const std::string driver = call.value("driverId"); !driver.empty()) {
        const auto id = Numbers::parse(driver);
        if (!id || !m_db.scalarInt("SELECT COUNT(*) FROM drivers WHERE driver_id = ?", {*id}))
            return ApiResult::refuse(ResultCodes::NoDriver, "司机不存在");
        wantedDriver = *id;
    }
    if (const std::string carpool = call.value("carpoolId"); !carpool.empty()) {
        const auto id = Numbers::parse(carpool);
        if (!id || !m_db.scalarInt("SELECT COUNT(*) FROM carpools WHERE carpool_id = ?", {*id}))
            return ApiResult::refuse(ResultCodes::NoCarpool, "拼车不存在");
        // Only the carpool's creator may order a car for it; a missing carpool is refused earlier
        // with its own code.
        if (m_db.scalarInt("SELECT creator_id FROM carpools WHERE carpool_id = ?", {*id}) != call.userId())
            return ApiResult::refuse(ResultCodes::NotCreator, "只有拼车发起人可以为拼车叫车");
    }
    const std::int64_t id = m_db.insert(
        "INSERT INTO orders (user_id, order_type, create_time, start_time, status, wanted_driver_id, from_addr, "
        "from_edited, from_lng, from_lat, to_addr, to_edited, to_lng, to_lat, distance, persions, prices, carpool_id) "
        "VALUES (?, ?, ?, ?, '0', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {call.userId(), type, Clock::stamp(), startTime, wantedDriver, call.value("from"), call.value("fromEdited"),
         call.value("fromLongitude"), call.value("fromLatitude"), call.value("to"), call.value("toEdited"),
         call.value("toLongitude"), call.value("toLatitude"), call.value("distance"), call.value("persions"),
         call.value("prices"), call.value("carpoolId")});
    return ApiResult::ok({{"callcarOrder", Records(m_db, call.origin()).order(id)}}, "叫车订单创建成功");
}

ApiResult CallcarApi::myOrders(ApiCall &call)
{
    Records records(m_db, call.origin());
    json orders = json::array();
    if (call.has("orderIds")) {
        // A comma-separated list; orders of other users are left out. Each id costs a lookup
        // while every other call waits, so the list is bounded.
        const std::string list = call.value("orderIds");
        // k commas mean k+1 ids, so refusing at maxOrderIds commas lets at most maxOrderIds ids
        // through.
        if (size_t(std::count(list.begin(), list.end(), ',')) >= maxOrderIds)
            return ApiResult::refuse(ResultCodes::BadValue, "订单编号过多");
        std::stringstream ids(list);
        std::string item;
        std::set<std::int64_t> seen;
        while (std::getline(ids, item, ',')) {
            const auto id = Numbers::parse(item);
            // Ids that do not parse (for example the empty item in "3,,5"), repeated ids and
            // orders of other users are skipped silently rather than refused.
            if (!id || seen.count(*id)
                || !m_db.scalarInt("SELECT COUNT(*) FROM orders WHERE order_id = ? AND user_id = ?",
                                   {*id, call.userId()}))
                continue;
            seen.insert(*id);
            orders.push_back(records.order(*id));
        }
        // All of them, as one last page.
        return ApiResult::ok(
            Page{0, std::int64_t(orders.size())}.reply({{"orders", orders}, {"timeline", Clock::stamp()}}, false));
    }
    // Page::of either yields the page the call asked for or a refusal, which is returned
    // unchanged.
    const auto asked = Page::of(call);
    if (const auto *refused = std::get_if<ApiResult>(&asked))
        return *refused;
    const Page &page = std::get<Page>(asked);
    // Newest first, with order_id breaking ties between orders created in the same second, so
    // paging stays stable.
    const bool more =
        page.read(m_db, "SELECT order_id FROM orders WHERE user_id = ? ORDER BY create_time DESC, order_id DESC",
                  {call.userId()}, [&](std::int64_t id) { orders.push_back(records.order(id)); });
    return ApiResult::ok(page.reply({{"orders", orders}, {"timeline", Clock::stamp()}}, more));
}

ApiResult CallcarApi::updateStatus(ApiCall &call)
{
    const auto id = Numbers::parse(call.value("orderId"));
    // The statement is prepared before id is checked, using 0 when the id does not parse; the !id
    // test below then refuses that case.
    auto st =
        m_db.prepare("SELECT status FROM orders WHERE order_id = ? AND user_id = ?", {id.value_or(0), call.userId()});
    if (!id || !st.step())
        return ApiResult::refuse(ResultCodes::NoOrder, "订单不存在");
    if (call.value("orderStatus") != "-1")
        return ApiResult::refuse(ResultCodes::BadValue, "只能取消订单");
    // Only an order still in status "0" (not yet taken by a driver) can be cancelled by the user.
    if (st.text(0) != "0")
        return ApiResult::refuse(ResultCodes::OrderTaken, "订单已被司机接单或已关闭，不能取消");
    m_db.exec("UPDATE orders SET status = '-1', cancel_type = '1', finish_time = ? WHERE order_id = ?",
              {Clock::stamp(), *id});
    return ApiResult::ok(json::object(), "订单状态修改成功");
}

ApiResult CallcarApi::appraise(ApiCall &call)
{
    const auto id = Numbers::parse(call.value("orderId"));
    auto st = m_db.prepare(
        "SELECT status, driver_id, driver_scores, start_time FROM orders WHERE order_id = ? AND user_id = ?",
        {id.value_or(0), call.userId()});
    if (!id || !st.step())
        return ApiResult::refuse(ResultCodes::NoOrder, "订单不存在");
    const auto score = Numbers::parse(call.value("score"));
    // The client sends its rating (lit stars + 1) times 20: 20 for no lit star up to 120 for five.
    if (!score || *score < 20 || *score > 120 || *score % 20 != 0)
        return ApiResult::refuse(ResultCodes::BadValue, "评分不正确");
    const std::string status = st.text(0);
    // An order with no driver, or one in status -1, 0 or 4, has nothing to rate.
    if (st.isNull(1) || status == "-1" || status == "0" || status == "4")
        return ApiResult::refuse(ResultCodes::CannotAppraise, "该订单不能评价");
    // Both "0" and an empty driver_scores mean the order has not been rated yet.
    if (st.text(2) != "0" && !st.text(2).empty())
        return ApiResult::refuse(ResultCodes::CannotAppraise, "该订单已评价");
    const auto start = Clock::parse(st.text(3));
    // The window is counted from the start time; an unparsable start time closes the window.
    if (!start || Clock::now() - *start >= appraisalWindowSeconds)
        return ApiResult::refuse(ResultCodes::CannotAppraise, "已超过评价期限");
    m_db.exec("UPDATE orders SET driver_scores = ? WHERE order_id = ?", {std::to_string(*score), *id});
    return ApiResult::ok(json::object(), "评价成功");
}

ApiResult CallcarApi::myDrivers(ApiCall &call)
{
    Records records(m_db, call.origin());
    json drivers = json::array();
    const std::string type = call.value("type");
    if (type == "1") {
        auto st = m_db.prepare("SELECT driver_id FROM orders WHERE user_id = ? AND driver_id IS NOT NULL "
                               "GROUP BY driver_id ORDER BY MAX(create_time) DESC",
                               {call.userId()});
        while (st.step())
            drivers.push_back(records.driver(st.integer(0)));
    } else if (type == "2") {
        const std::int64_t count = m_db.scalarInt("SELECT COUNT(*) FROM drivers");
        // The cursor is kept per user in the member map, so each call continues from where the
        // previous one stopped.
        std::int64_t &cursor = m_recommendCursor[call.userId()];
        auto st = m_db.prepare("SELECT driver_id FROM drivers ORDER BY driver_id");
        std::vector<std::int64_t> all;
        while (st.step())
            all.push_back(st.integer(0));
        // i < count keeps a batch from repeating a driver when there are fewer drivers than
        // recommendedBatch; with no drivers the list stays empty.
        for (int i = 0; i < recommendedBatch && i < count; ++i)
            drivers.push_back(records.driver(all[size_t((cursor + i) % count)]));
        // With 5 drivers, a cursor of 3 and a batch of 2, this call shows drivers at indexes 3 and
        // 4, and the next call starts at (3 + 2) % 5 = 0.
        if (count)
            cursor = (cursor + recommendedBatch) % count;
    } else {
        return ApiResult::refuse(ResultCodes::BadValue, "司机类型不正确");
    }
    return ApiResult::ok({{"drivers", drivers}});
}
