/*
 * Handles the sign-in and account calls that the router sends here. Each handler reads the call's
 * values, then either refuses with a ResultCodes value and a message, or writes account columns
 * through Accounts and answers ApiResult::ok. Calls that carry a transmissionId check it with
 * m_replays first and spend it only after every other check has passed, so a refused request can
 * be sent again with the same id. Password guesses go through rightPassword into m_logins'
 * lockout. SMS codes are issued and consumed through CheckCodes.
 */
#include "UserApi.h"

#include "Accounts.h"
#include "CheckCodes.h"
#include "Clock.h"
#include "PasswordCodec.h"
#include "PushHub.h"
#include "Records.h"
#include "ResultCodes.h"

using nlohmann::json;

namespace {

ApiResult staleRequest()
{
    return ApiResult::refuse(ResultCodes::StaleRequest, "请求已过期或重复提交，请重试");
}

ApiResult accountLocked()
{
    return ApiResult::refuse(ResultCodes::AccountLocked, "密码错误次数过多，帐号已锁定，请15分钟后再试");
}

} // namespace

UserApi::UserApi(Database &db, Accounts &accounts, CheckCodes &codes) : m_db(db), m_accounts(accounts), m_codes(codes)
{}

void UserApi::registerCalls(ApiRouter &router)
{
    // The flag is false for calls made before sign-in and true for those whose handlers read
    // call.userId(). The trailing list bounds a field by one of UserApi's max...Chars constants,
    // with a label.
    router.add(
        {"mc.user.login", false, {"loginName", "password", "transmissionId", "deviceId"}, nullptr, [this](ApiCall &c) {
             return login(c);
         }});
    // The kinds that serve a signed-in user check the sign themselves.
    router.add({"mc.comm.checkcode.get", false, {"type", "mobilePhone"}, nullptr, [this](ApiCall &c) {
                    return checkcode(c);
                }});
    router.add({"mc.user.forgotPassword",
                false,
                {"mobilePhone", "checkcode", "newPassword", "transmissionId"},
                nullptr,
                [this](ApiCall &c) { return forgotPassword(c); }});
    router.add({"mc.user.changeBind",
                true,
                {"needCode", "checkcode", "oldPassword", "newPassword", "newBindPhone", "transmissionId"},
                nullptr,
                [this](ApiCall &c) { return changeBind(c); },
                {{"newBindEmail", maxEmailChars, "邮箱"}}});
    router.add(
        {"mc.user.enrichInfo",
         true,
         {},
         nullptr,
         [this](ApiCall &c) { return enrichInfo(c); },
         {{"nickName", maxNicknameChars, "昵称"}, {"email", maxEmailChars, "邮箱"}, {"city", maxCityChars, "城市"}}});
    router.add({"mc.user.setAvatar", true, {"avatarMd5"}, nullptr, [this](ApiCall &c) { return setAvatar(c); }});
    router.add({"mc.user.credits", true, {}, nullptr, [this](ApiCall &c) { return credits(c); }});
}

ApiResult UserApi::login(ApiCall &call)
{
    const std::string transmissionId = call.value("transmissionId");
    if (!m_replays.isFresh(transmissionId))
        return staleRequest();
    const std::int64_t user = m_accounts.findByLoginName(call.value("loginName"));
    // The lock is checked before the password, so while it holds even the right password is
    // refused and no guess is counted. An unknown login name skips the lock and gets the same
    // BadLogin reply as a wrong password.
    if (user && m_logins.isLocked(user))
        return accountLocked();
    if (!user || !rightPassword(user, call.value("password"), transmissionId))
        return ApiResult::refuse(ResultCodes::BadLogin, "用户名或密码错误");
    // The id is spent before the device check below. A retry that carries the SMS code therefore
    // needs a new transmissionId, and the password must be transformed again with it.
    m_replays.spend(transmissionId);

    const std::string device = call.value("deviceId");
    const std::string trusted = m_accounts.column(user, "trusted_device");
    // An account with no trusted device yet accepts this one without a code. Otherwise a new
    // device first gets NeedCheckcode with needCheckcode "1", then must send a CC_CHANGEDEVICE
    // code from the bound phone.
    if (!trusted.empty() && trusted != device) {
        const std::string code = call.value("checkcode");
        if (code.empty()) {
            ApiResult result = ApiResult::refuse(ResultCodes::NeedCheckcode, "您正在新设备上登录，请进行短信验证");
            result.retData = {{"needCheckcode", "1"}};
            return result;
        }
        if (!m_codes.consume(m_accounts.column(user, "mobile_phone"), "CC_CHANGEDEVICE", code))
            return ApiResult::refuse(ResultCodes::BadCheckcode, "验证码错误或已失效");
    }
    // Once a new device has passed, it replaces the trusted one, so later logins from it need no
    // code.
    if (trusted != device)
        m_accounts.setColumn(user, "trusted_device", device);
    // The app registers its push alias as the mobile phone followed by the start of its device id.
    m_accounts.setColumn(user, "alias",
                         m_accounts.column(user, "mobile_phone") + device.substr(0, PushHub::maxDevicePart));

    ApiResult result = ApiResult::ok({{"mcUser", Records(m_db, call.origin()).user(user)},
                                      {"picNavList", json::array()},
                                      {"carpoolList", json::array()},
                                      {"postList", json::array()},
                                      {"timeline", Clock::stamp()},
                                      {"needCheckcode", "0"}},
                                     "登录成功");
    // A new sign is issued only after every check has passed.
    result.newSign = m_accounts.issueSign(user);
    return result;
}

ApiResult UserApi::checkcode(ApiCall &call)
{
    const std::string kind = call.value("type");
    const std::string phone = call.value("mobilePhone");
    if (!CheckCodes::isKnownKind(kind))
        return ApiResult::refuse(ResultCodes::BadValue, "未知的验证码类型");
    if (!Accounts::isPhoneNumber(phone))
        return ApiResult::refuse(ResultCodes::BadValue, "手机号格式不正确");

    // CC_GETLV2KEY may go only to the user's own bound phone. CC_CHANGEBIND may go to any phone
    // that no other account holds. Every other kind needs a phone that is already registered.
    if (kind == "CC_CHANGEBIND" || kind == "CC_GETLV2KEY") {
        const std::int64_t user = m_accounts.userForSign(call.value("sign"));
        if (!user)
            return ApiResult::refuse(ResultCodes::SignLost, ApiRouter::signLostText());
        if (kind == "CC_GETLV2KEY" && phone != m_accounts.column(user, "mobile_phone"))
            return ApiResult::refuse(ResultCodes::BadValue, "请使用本人绑定的手机号");
        if (kind == "CC_CHANGEBIND") {
            const std::int64_t owner = m_accounts.findByPhone(phone);
            if (owner && owner != user)
                return ApiResult::refuse(ResultCodes::PhoneTaken, "该手机号已被其他帐号绑定");
        }
    } else if (!m_accounts.findByPhone(phone)) {
        return ApiResult::refuse(ResultCodes::UnknownPhone, "该手机号未注册");
    }
    // A false return from issue is reported as sending too often, and no code is sent.
    if (!m_codes.issue(phone, kind))
        return ApiResult::refuse(ResultCodes::CodeTooSoon, "验证码发送过于频繁，请稍后再试");
    return ApiResult::ok(nullptr, "验证码已发送");
}

ApiResult UserApi::forgotPassword(ApiCall &call)
{
    const std::string phone = call.value("mobilePhone");
    const std::int64_t user = m_accounts.findByPhone(phone);
    if (!user)
        return ApiResult::refuse(ResultCodes::UnknownPhone, "该手机号未注册");
    const std::string transmissionId = call.value("transmissionId");
    if (!m_replays.isFresh(transmissionId))
        return staleRequest();
    // The recovered value is written straight to password_md5. An empty result refuses the call
    // before the code is consumed.
    const auto password = PasswordCodec::recover(call.value("newPassword"), transmissionId);
    if (!password)
        return ApiResult::refuse(ResultCodes::BadValue, "新密码格式不正确");
    if (!m_codes.consume(phone, "CC_FORGETPWD", call.value("checkcode")))
        return ApiResult::refuse(ResultCodes::BadCheckcode, "验证码错误或已失效");
    // The id is spent only after the phone, the password and the code have all passed.
    m_replays.spend(transmissionId);
    m_accounts.setColumn(user, "password_md5", *password);
    return ApiResult::ok(json::object(), "密码重置成功");
}

ApiResult UserApi::changeBind(ApiCall &call)
{
    const std::int64_t user = call.userId();
    const std::string transmissionId = call.value("transmissionId");
    if (!m_replays.isFresh(transmissionId))
        return staleRequest();
    // The old password is a password guess like a login's: a stolen sign must not try without end.
    if (m_logins.isLocked(user))
        return accountLocked();
    // A wrong old password counts toward the same lockout as a wrong login.
    if (!rightPassword(user, call.value("oldPassword"), transmissionId))
        return ApiResult::refuse(ResultCodes::BadPassword, "原密码错误");
    const auto password = PasswordCodec::recover(call.value("newPassword"), transmissionId);
    if (!password)
        return ApiResult::refuse(ResultCodes::BadValue, "新密码格式不正确");

    const std::string boundPhone = m_accounts.column(user, "mobile_phone");
    std::string phone = call.value("newBindPhone");
    // An empty newBindPhone keeps the bound phone. A new one must be well formed and not held by
    // another account, and may equal the bound phone.
    if (!phone.empty()) {
        if (!Accounts::isPhoneNumber(phone))
            return ApiResult::refuse(ResultCodes::BadValue, "手机号格式不正确");
        const std::int64_t owner = m_accounts.findByPhone(phone);
        if (owner && owner != user)
            return ApiResult::refuse(ResultCodes::PhoneTaken, "该手机号已被其他帐号绑定");
    } else {
        phone = boundPhone;
    }
    // Whoever asks, a phone is bound only once it has shown it receives our SMS.
    const bool needCode = call.value("needCode") == "1" || phone != boundPhone;
    if (needCode && !m_codes.consume(phone, "CC_CHANGEBIND", call.value("checkcode")))
        return ApiResult::refuse(ResultCodes::BadCheckcode, "验证码错误或已失效");
    m_replays.spend(transmissionId);

    // The phone, the password and is_first_login are written even when the phone is unchanged.
    m_accounts.setColumn(user, "mobile_phone", phone);
    m_accounts.setColumn(user, "password_md5", *password);
    m_accounts.setColumn(user, "is_first_login", "0");
    if (const std::string email = call.value("newBindEmail"); !email.empty())
        m_accounts.setColumn(user, "email", email);
    // The bind order counts staff in the order they first bound their phone.
    if (m_accounts.column(user, "bind_order") == "0")
        m_db.exec("UPDATE users SET bind_order = (SELECT MAX(bind_order) + 1 FROM users) WHERE user_id = ?", {user});
    return ApiResult::ok(json::object(), "绑定成功");
}

ApiResult UserApi::enrichInfo(ApiCall &call)
{
    const std::int64_t user = call.userId();
    const std::string birthday = call.value("birthday");
    // A birthday must be exactly eight characters. With "000000" appended it must pass
    // Clock::isStamp, so 19900131 is checked as 19900131000000.
    if (!birthday.empty() && !(birthday.size() == 8 && Clock::isStamp(birthday + "000000")))
        return ApiResult::refuse(ResultCodes::BadValue, "生日格式不正确");
    const std::string sex = call.value("sex");
    if (!sex.empty() && sex != "0" && sex != "1")
        return ApiResult::refuse(ResultCodes::BadValue, "性别不正确");
    // The profile screen sends every field; an empty one was left alone, not cleared.
    const std::pair<const char *, const char *> fields[] = {
        {"nickName", "nick_name"}, {"email", "email"}, {"city", "city"}, {"birthday", "birthday"}, {"sex", "sex"}};
    // All validation runs before this loop, so a bad birthday or sex writes nothing. Only
    // non-empty values are written.
    for (const auto &[field, column] : fields) {
        if (const std::string value = call.value(field); !value.empty())
            m_accounts.setColumn(user, column, value);
    }
    // The reply carries the user record read again after the writes.
    return ApiResult::ok({{"mcUser", Records(m_db, call.origin()).user(user)}}, "资料更新成功");
}

ApiResult UserApi::setAvatar(ApiCall &call)
{
    const std::string md5 = call.value("avatarMd5");
    // The md5 must name a row already in pictures. An empty md5, or a count of zero, is refused
    // without touching the account.
    if (md5.empty() || !m_db.scalarInt("SELECT COUNT(*) FROM pictures WHERE md5 = ?", {md5}))
        return ApiResult::refuse(ResultCodes::NoPicture, "图片不存在，请重新上传");
    m_accounts.setColumn(call.userId(), "head_pic_md5", md5);
    return ApiResult::ok({{"avatarUrl", Records(m_db, call.origin()).pictureUrl(md5)}, {"avatarMd5", md5}},
                         "头像设置成功");
}

ApiResult UserApi::credits(ApiCall &call)
{
    // total is the credits column as stored, and the list is always empty with offset "0".
    return ApiResult::ok({{"total", m_accounts.column(call.userId(), "credits")},
                          {"creditList", json::array()},
                          {"offset", "0"},
                          {"max", "10"},
                          {"timeline", Clock::stamp()}});
}

bool UserApi::rightPassword(std::int64_t user, const std::string &sent, const std::string &transmissionId)
{
    // The stored MD5 is transformed with this call's transmissionId and compared with what the
    // client sent.
    const bool right = sent == PasswordCodec::transform(m_accounts.passwordMd5(user), transmissionId);
    if (right)
        m_logins.succeeded(user);
    else
        m_logins.failed(user);
    return right;
}
