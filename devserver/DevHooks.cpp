/*
 * Serves the test hooks under /dev/. route() wraps each handler in a loopback check, and each
 * handler decodes its query or form and validates it before anything else. Handlers that touch the
 * database, accounts, check codes, upgrade record, order events or push hub then take the shared
 * state mutex, so they never interleave with API calls; fail and advanceClock take no lock.
 * Because input is checked before locking, a bad request answers at once. Replies are JSON, with
 * errors as {"error": ...} plus a status code.
 */
#include "DevHooks.h"

#include "Accounts.h"
#include "BodyReader.h"
#include "CheckCodes.h"
#include "FailureInjector.h"
#include "FormDecoder.h"
#include "LimitClock.h"
#include "Numbers.h"
#include "OrderEvents.h"
#include "PushHub.h"
#include "RequestLog.h"
#include "Sql.h"
#include "UpgradeConfig.h"

#include <map>

using nlohmann::json;

namespace {

void reply(httplib::Response &res, const json &body, int status = 200)
{
    res.status = status;
    res.set_content(body.dump(), "application/json");
}

// Errors default to 400; handlers pass 404 for something that does not exist and 409 when an order
// action is refused.
void refuse(httplib::Response &res, const std::string &why, int status = 400)
{
    reply(res, {{"error", why}}, status);
}

bool isLoopback(const std::string &address)
{
    return address.rfind("127.", 0) == 0 || address == "::1" || address.rfind("::ffff:127.", 0) == 0;
}

std::map<std::string, std::string> formOf(const httplib::Request &req)
{
    // A body that is not a well-formed form yields an empty map, so every field then reads as
    // missing; repeated names keep the last value, e.g. "a=1&a=2" gives "2".
    std::map<std::string, std::string> values;
    if (const auto fields = FormDecoder::decode(req.body)) {
        for (const auto &[name, value] : *fields)
            values[name] = value;
    }
    return values;
}

std::string get(const std::map<std::string, std::string> &form, const std::string &name)
{
    const auto it = form.find(name);
    // A missing field and an empty value both come back as "", so handlers cannot tell them apart.
    return it == form.end() ? std::string() : it->second;
}

} // namespace

DevHooks::DevHooks(Parts parts) : m_parts(parts) {}

void DevHooks::route(httplib::Server &server)
{
    // Only loopback clients may use the hooks; everyone else meets a plain 404.
    const auto guard = [](auto handler) {
        return [handler](const httplib::Request &req, httplib::Response &res) {
            if (!isLoopback(req.remote_addr)) {
                res.status = 404;
                return;
            }
            handler(req, res);
        };
    };
    // The handlers capture this, so the DevHooks object must outlive the server it routes.
    server.Get("/dev/sms", guard([this](const auto &req, auto &res) { sms(req, res); }));
    server.Post("/dev/sms/expire",
                BodyReader::wrap(guard([this](const auto &req, auto &res) { expireSms(req, res); })));
    server.Post("/dev/upgrade", BodyReader::wrap(guard([this](const auto &req, auto &res) { upgrade(req, res); })));
    server.Post("/dev/order", BodyReader::wrap(guard([this](const auto &req, auto &res) { order(req, res); })));
    server.Post("/dev/carpool/expire",
                BodyReader::wrap(guard([this](const auto &req, auto &res) { expireCarpool(req, res); })));
    server.Post("/dev/fail", BodyReader::wrap(guard([this](const auto &req, auto &res) { fail(req, res); })));
    server.Post("/dev/push", BodyReader::wrap(guard([this](const auto &req, auto &res) { push(req, res); })));
    server.Post("/dev/activity",
                BodyReader::wrap(guard([this](const auto &req, auto &res) { addActivity(req, res); })));
    server.Get("/dev/requests", guard([this](const auto &, auto &res) { reply(res, m_parts.log.entries()); }));
    server.Post("/dev/requests/clear", BodyReader::wrap(guard([this](const auto &, auto &res) {
                    m_parts.log.clear();
                    reply(res, {{"ok", true}});
                })));
    server.Post("/dev/clock", BodyReader::wrap(guard([this](const auto &req, auto &res) { advanceClock(req, res); })));
    server.Get("/dev/plans", guard([this](const auto &, auto &res) { plans(res); }));
}

void DevHooks::sms(const httplib::Request &req, httplib::Response &res)
{
    std::lock_guard lock(m_parts.state);
    // Phone and type come from the query string; with no live code for them the reply is 404.
    const auto code = m_parts.codes.last(req.get_param_value("phone"), req.get_param_value("type"));
    if (!code)
        return refuse(res, "no live code", 404);
    reply(res, {{"code", *code}});
}

void DevHooks::expireSms(const httplib::Request &req, httplib::Response &res)
{
    const auto form = formOf(req);
    std::lock_guard lock(m_parts.state);
    // expire reports false when there is no live code to expire, answered 404.
    if (!m_parts.codes.expire(get(form, "phone"), get(form, "type")))
        return refuse(res, "no live code", 404);
    reply(res, {{"ok", true}});
}

void DevHooks::upgrade(const httplib::Request &req, httplib::Response &res)
{
    const auto form = formOf(req);
    std::lock_guard lock(m_parts.state);
    // reset=1 restores the default record and ignores every other field.
    if (get(form, "reset") == "1") {
        m_parts.upgrade.setRecord(UpgradeConfig::defaultRecord());
        return reply(res, {{"ok", true}});
    }
    // The record becomes exactly the fields given, so a test can also leave some out.
    json record = json::object();
    for (const char *name :
         {"pdtKey", "pdtName", "updateDesc", "minVersion", "downLink", "pdtVersion", "remark", "newVersion"}) {
        if (form.count(name))
            record[name] = form.at(name);
    }
    m_parts.upgrade.setRecord(record);
    reply(res, {{"ok", true}, {"upgrade", record}});
}

void DevHooks::order(const httplib::Request &req, httplib::Response &res)
{
    const auto form = formOf(req);
    const auto id = Numbers::parse(get(form, "orderId"));
    if (!id)
        return refuse(res, "orderId required");
    std::optional<std::int64_t> driver;
    // driverId is optional, but when present it must parse, else 400 before the lock is taken.
    if (const std::string d = get(form, "driverId"); !d.empty()) {
        driver = Numbers::parse(d);
        if (!driver)
            return refuse(res, "bad driverId");
    }
    std::lock_guard lock(m_parts.state);
    // apply returns an empty string on success, otherwise the reason, which is sent back with 409.
    if (const std::string why = m_parts.orders.apply(*id, get(form, "action"), driver); !why.empty())
        return refuse(res, why, 409);
    reply(res, {{"ok", true}});
}

void DevHooks::expireCarpool(const httplib::Request &req, httplib::Response &res)
{
    const auto id = Numbers::parse(get(formOf(req), "carpoolId"));
    if (!id)
        return refuse(res, "carpoolId required");
    std::lock_guard lock(m_parts.state);
    m_parts.db.exec("UPDATE carpools SET expired = 1 WHERE carpool_id = ?", {*id});
    // changes() counts the rows the update touched; zero means no carpool has that id.
    if (!m_parts.db.changes())
        return refuse(res, "no such carpool", 404);
    reply(res, {{"ok", true}});
}

void DevHooks::fail(const httplib::Request &req, httplib::Response &res)
{
    const auto form = formOf(req);
    const auto mode = FailureInjector::parseMode(get(form, "mode"));
    const std::string apiName = get(form, "apiName");
    if (apiName.empty() || !mode)
        return refuse(res, "apiName and mode (http500, html, delay, 9002, empty) required");
    // ms defaults to 0 when absent; accepted values run from 0 to 600000, i.e. up to ten minutes,
    // which also fits the int cast below.
    const auto ms = Numbers::parse(get(form, "ms").empty() ? "0" : get(form, "ms"));
    if (!ms || *ms < 0 || *ms > 600000)
        return refuse(res, "bad ms");
    m_parts.failures.arm(apiName, {*mode, int(*ms)});
    reply(res, {{"ok", true}});
}

void DevHooks::advanceClock(const httplib::Request &req, httplib::Response &res)
{
    const auto seconds = Numbers::parse(get(formOf(req), "seconds"));
    // Accepted range is 0 to 604800 seconds, one week.
    if (!seconds || *seconds < 0 || *seconds > 7 * 24 * 3600)
        return refuse(res, "seconds (0 to one week) required");
    LimitClock::advance(std::chrono::seconds(*seconds));
    reply(res, {{"ok", true}});
}

void DevHooks::push(const httplib::Request &req, httplib::Response &res)
{
    const auto form = formOf(req);
    const std::string type = get(form, "type");
    if (type != "3" && type != "4")
        return refuse(res, "type 3 or 4 required");
    std::lock_guard lock(m_parts.state);
    const std::string who = get(form, "user");
    // The user is looked up by login name first; failing that, a numeric value is taken as a user
    // id and checked to exist. Example: user=3 with no login name "3" finds user 3 if that row
    // exists, else 0 and a 404.
    std::int64_t user = m_parts.accounts.findByLoginName(who);
    if (!user) {
        const auto id = Numbers::parse(who);
        user = id ? m_parts.db.scalarInt("SELECT user_id FROM users WHERE user_id = ?", {*id}) : 0;
    }
    if (!user)
        return refuse(res, "no such user", 404);
    json msg;
    std::string alert = get(form, "alert");
    // Type 3 carries title, msg and url, and its alert defaults to the title; type 4 carries only
    // the order id, with a fixed alert when none is given.
    if (type == "3") {
        msg = {{"title", get(form, "title")}, {"msg", get(form, "msg")}, {"url", get(form, "url")}};
        if (alert.empty())
            alert = get(form, "title");
    } else {
        msg = {{"oid", get(form, "orderId")}};
        if (alert.empty())
            alert = "您的订单状态已更新";
    }
    // The notification goes to the user's alias column; delivered is the count pushToAlias
    // returns.
    const int delivered = m_parts.push.pushToAlias(m_parts.accounts.column(user, "alias"),
                                                   PushHub::notification(type == "3" ? 3 : 4, alert, msg));
    reply(res, {{"ok", true}, {"delivered", delivered}});
}

void DevHooks::addActivity(const httplib::Request &req, httplib::Response &res)
{
    const auto form = formOf(req);
    const std::string title = get(form, "title");
    std::string colour = get(form, "colour");
    if (colour.empty())
        colour = "E83537";
    // The colour defaults first and is checked after: exactly six hex digits in either case, so
    // "2e86c1" passes and "#2E86C1" fails.
    const bool hex = colour.size() == 6 && colour.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
    if (title.empty() || !hex)
        return refuse(res, "title and a colour RRGGBB required");
    // Only "0" makes an inactive activity; anything else, missing included, gives status 1.
    const std::string status = get(form, "status");
    std::lock_guard lock(m_parts.state);
    const std::int64_t id =
        m_parts.db.insert("INSERT INTO activities (status, title, content, colour) VALUES (?, ?, ?, ?)",
                          {std::int64_t(status == "0" ? 0 : 1), title, get(form, "content"), colour});
    reply(res, {{"ok", true}, {"activityId", id}});
}

void DevHooks::plans(httplib::Response &res)
{
    json list = json::array();
    std::lock_guard lock(m_parts.state);
    // Each recorded statement with its plan steps; DevServer switches recording on only together
    // with the hooks.
    for (const auto &plan : m_parts.db.recordedPlans())
        list.push_back({{"sql", plan.sql}, {"plan", plan.steps}});
    reply(res, list);
}
