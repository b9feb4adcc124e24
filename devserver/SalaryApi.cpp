/*
 * Serves the two salary calls. getPwd hands a user their second password once an SMS check code is
 * accepted. get returns one stored statement enciphered with that password. A user who never
 * obtained the password therefore cannot read any statement.
 */
#include "SalaryApi.h"

#include "Accounts.h"
#include "CheckCodes.h"
#include "ResultCodes.h"
#include "SalaryCipher.h"

using nlohmann::json;

SalaryApi::SalaryApi(Database &db, Accounts &accounts, CheckCodes &codes)
    : m_db(db), m_accounts(accounts), m_codes(codes)
{}

void SalaryApi::registerCalls(ApiRouter &router)
{
    router.add({"mc.salary.getPwd", true, {"checkcode"}, nullptr, [this](ApiCall &c) { return getPwd(c); }});
    router.add({"mc.salary.get", true, {"key"}, nullptr, [this](ApiCall &c) { return get(c); }});
}

ApiResult SalaryApi::getPwd(ApiCall &call)
{
    const std::int64_t user = call.userId();
    // The check code is tested against the phone stored on the user's account, under the
    // "CC_GETLV2KEY" purpose.
    if (!m_codes.consume(m_accounts.column(user, "mobile_phone"), "CC_GETLV2KEY", call.value("checkcode")))
        return ApiResult::refuse(ResultCodes::BadCheckcode, "验证码错误或已失效");
    std::string password = m_accounts.column(user, "lv2_pwd");
    // The password is made only on the first successful call and then stored, so every later
    // getPwd returns the same eight digits.
    if (password.empty()) {
        password = Accounts::randomDigits(8);
        m_accounts.setColumn(user, "lv2_pwd", password);
    }
    return ApiResult::ok({{"lv2Pwd", password}}, "二级密码获取成功");
}

ApiResult SalaryApi::get(ApiCall &call)
{
    const std::int64_t user = call.userId();
    const std::string staffNo = m_accounts.column(user, "staff_no");
    if (call.value("key") != staffNo)
        return ApiResult::refuse(ResultCodes::NotOwnSalary, "只能查询本人的工资");
    const std::string password = m_accounts.column(user, "lv2_pwd");
    // The oldest statement not yet delivered; once all are out, the newest again.
    auto st = m_db.prepare("SELECT salary_id, push_time, html, delivered FROM salaries WHERE user_id = ? "
                           "ORDER BY delivered, CASE delivered WHEN 0 THEN push_time END ASC, push_time DESC LIMIT 1",
                           {user});
    // With no second password there is nothing to encipher with, so this user is told there is no
    // statement even when rows exist.
    if (password.empty() || !st.step())
        return ApiResult::refuse(ResultCodes::NoSalary, "暂无工资单");
    const std::int64_t id = st.integer(0);
    // This is read before the UPDATE below, so isNew is "1" only on a statement's first delivery.
    // With undelivered rows pushed at t1 and t2, calls return t1 (new), then t2 (new), then t2
    // (old) from then on.
    const bool fresh = st.integer(3) == 0;
    json statement = {{"salaryId", std::to_string(id)},
                      {"staffNo", staffNo},
                      {"pushTime", st.text(1)},
                      {"content", SalaryCipher::encipher(st.text(2), password)},
                      {"isNew", fresh ? "1" : "0"}};
    m_db.exec("UPDATE salaries SET delivered = 1 WHERE salary_id = ?", {id});
    return ApiResult::ok(statement, "获取薪资成功");
}
