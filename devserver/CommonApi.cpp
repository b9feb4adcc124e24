/*
 * Registers and serves the general calls: the upgrade record, feedback, the activity list and the
 * phone-binding draw result. It reads and writes the database directly, asks Accounts for one user
 * column, and gets the upgrade record from UpgradeConfig. The request origin is used to turn
 * relative resource paths into full URLs.
 */
#include "CommonApi.h"

#include "Accounts.h"
#include "Clock.h"
#include "Numbers.h"
#include "ResultCodes.h"
#include "UpgradeConfig.h"

#include <set>

using nlohmann::json;

CommonApi::CommonApi(Database &db, Accounts &accounts, UpgradeConfig &upgrade)
    : m_db(db), m_accounts(accounts), m_upgrade(upgrade)
{}

void CommonApi::registerCalls(ApiRouter &router)
{
    router.add({"mc.comm.upgrade", false, {"pdtKey"}, {{"upgrade", json::object()}}, [this](ApiCall &c) {
                    return upgrade(c);
                }});
    router.add({"mc.feedback.add",
                true,
                {"content", "moduleType"},
                nullptr,
                [this](ApiCall &c) { return feedback(c); },
                {{"content", maxFeedbackChars, "反馈内容"}}});
    router.add({"mc.activity.list",
                true,
                {},
                {{"max", 0}, {"timeline", ""}, {"activityList", json::array()}},
                [this](ApiCall &c) { return activities(c); }});
    router.add({"mc.activity.bindOrder", true, {}, nullptr, [this](ApiCall &c) { return bindOrder(c); }});
}

// Only a non-empty downLink that starts with '/' is changed: the request origin is put in front of
// it. Absolute links and records without a string downLink are returned unchanged.
json CommonApi::upgradeRecord(const std::string &origin) const
{
    json record = m_upgrade.record();
    if (record.contains("downLink") && record["downLink"].is_string()) {
        const std::string link = record["downLink"];
        if (!link.empty() && link.front() == '/')
            record["downLink"] = origin + link;
    }
    return record;
}

ApiResult CommonApi::upgrade(ApiCall &call)
{
    // Only this one product key gets the upgrade record; any other key is refused.
    if (call.value("pdtKey") != "VAV_IVARI_DUR")
        return ApiResult::refuse(ResultCodes::BadValue, "未知的产品");
    return ApiResult::ok({{"upgrade", upgradeRecord(call.origin())}});
}

ApiResult CommonApi::feedback(ApiCall &call)
{
    static const std::set<std::string> kinds = {"MT_SYS", "MT_SALARY", "MT_CARPOOL", "MT_CALLCAR", "MT_COMPLAINT"};
    if (call.value("content").empty())
        return ApiResult::refuse(ResultCodes::BadValue, "反馈内容不能为空");
    const std::string kind = call.value("moduleType");
    if (!kinds.count(kind))
        return ApiResult::refuse(ResultCodes::BadValue, "未知的反馈类型");
    // A complaint names one of the user's own orders.
    if (kind == "MT_COMPLAINT") {
        const auto order = Numbers::parse(call.value("orderId"));
        if (!order
            || !m_db.scalarInt("SELECT COUNT(*) FROM orders WHERE order_id = ? AND user_id = ?",
                               {*order, call.userId()}))
            return ApiResult::refuse(ResultCodes::NoOrder, "没有这个订单");
    }
    m_db.insert("INSERT INTO feedback (user_id, content, module_type, user_type, os, order_id, order_type, created) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                {call.userId(), call.value("content"), call.value("moduleType"), call.value("userType"),
                 call.value("os"), call.value("orderId"), call.value("orderType"), Clock::stamp()});
    return ApiResult::ok(json::object(), "反馈成功");
}

ApiResult CommonApi::activities(ApiCall &call)
{
    json list = json::array();
    // Both the page URL and the picture URL are built from the activity id under the request
    // origin, so the id 7 gives "/resource/activity/7.htm" and "/resource/activity/7.png".
    auto st = m_db.prepare("SELECT activity_id, status, title, content FROM activities ORDER BY activity_id DESC");
    while (st.step()) {
        const std::string id = std::to_string(st.integer(0));
        list.push_back({{"status", st.integer(1)},
                        {"activityId", st.integer(0)},
                        {"linkUrl", call.origin() + "/resource/activity/" + id + ".htm"},
                        {"title", st.text(2)},
                        {"content", st.text(3)},
                        {"adPicUrl", call.origin() + "/resource/activity/" + id + ".png"}});
    }
    // max is a fixed 10 and is not tied to the number of activities returned.
    return ApiResult::ok({{"max", 10}, {"timeline", Clock::stamp()}, {"activityList", list}});
}

ApiResult CommonApi::bindOrder(ApiCall &call)
{
    const std::string order = m_accounts.column(call.userId(), "bind_order");
    // The first three staff to bind their phones won the launch draw.
    const int rank = std::stoi(order.empty() ? "0" : order);
    return ApiResult::ok({{"bindOrder", order}, {"doWin", rank >= 1 && rank <= 3 ? "1" : "0"}});
}
