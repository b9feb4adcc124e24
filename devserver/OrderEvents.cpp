/*
 * Reads an order's status and user, checks that the action fits the status, writes the new status
 * with its times, and pushes a notice to the user's alias. take and expire need '0', start needs
 * '1', and finish accepts '1' or '2'; they set '1', '2', '3' and '4' respectively. Every refusal
 * returns its reason before any write or push.
 */
#include "OrderEvents.h"

#include "Clock.h"
#include "PushHub.h"
#include "Sql.h"

OrderEvents::OrderEvents(Database &db, PushHub &push) : m_db(db), m_push(push) {}

std::string OrderEvents::apply(std::int64_t orderId, const std::string &action, std::optional<std::int64_t> driverId)
{
    auto st =
        m_db.prepare("SELECT status, user_id, wanted_driver_id, start_time FROM orders WHERE order_id = ?", {orderId});
    if (!st.step())
        return "no such order";
    const std::string status = st.text(0);
    const std::int64_t user = st.integer(1);
    // One stamp serves as both get_time and, for a call-now order, start_time.
    const std::string now = Clock::stamp();
    std::string alert;
    if (action == "take") {
        if (status != "0")
            return "only a waiting order can be taken";
        // The driver is the one sent, else the order's wanted driver, else 0, which falls back to
        // the lowest driver_id.
        std::int64_t driver = driverId.value_or(st.isNull(2) ? 0 : st.integer(2));
        if (!driver)
            driver = m_db.scalarInt("SELECT MIN(driver_id) FROM drivers");
        // A driver id sent that matches no driver is refused here.
        if (!m_db.scalarInt("SELECT COUNT(*) FROM drivers WHERE driver_id = ?", {driver}))
            return "no such driver";
        // A call-now order departs when the driver takes it.
        m_db.exec("UPDATE orders SET status = '1', driver_id = ?, get_time = ?, "
                  "start_time = CASE start_time WHEN '' THEN ? ELSE start_time END WHERE order_id = ?",
                  {driver, now, now, orderId});
        alert = "司机已接单，请准时上车";
    } else if (action == "start") {
        if (status != "1")
            return "only a taken order can start";
        m_db.exec("UPDATE orders SET status = '2' WHERE order_id = ?", {orderId});
        alert = "行程已开始";
    } else if (action == "finish") {
        if (status != "1" && status != "2")
            return "only a running order can finish";
        // A taken order can finish without having started.
        m_db.exec("UPDATE orders SET status = '3', finish_time = ? WHERE order_id = ?", {now, orderId});
        alert = "行程已结束，请为司机评价";
    } else if (action == "expire") {
        if (status != "0")
            return "only a waiting order can expire";
        m_db.exec("UPDATE orders SET status = '4' WHERE order_id = ?", {orderId});
        alert = "订单无司机接单，已过期";
    } else {
        return "unknown action";
    }
    const auto alias = m_db.scalarText("SELECT alias FROM users WHERE user_id = ?", {user});
    m_push.pushToAlias(alias.value_or(""), PushHub::notification(4, alert, {{"oid", std::to_string(orderId)}}));
    return {};
}
