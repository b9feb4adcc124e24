/*
 * Routes a call by its apiName to a registered ApiEntry and wraps the outcome in the reply
 * envelope. dispatch runs its checks in a fixed order: known name, sign, required fields, field
 * lengths, and only then the handler. Any failure after the name is found gets the entry's
 * refusalPayload attached, so the client's reply class still finds the retData it requires.
 */
#include "ApiRouter.h"

#include "Accounts.h"
#include "ResultCodes.h"

#include <algorithm>
#include <iostream>

namespace {

// Characters, not bytes: a Chinese character is one, as the user counts.
size_t characters(const std::string &utf8)
{
    // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx). "你好" is 6 bytes but
    // counts as 2.
    return size_t(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

} // namespace

ApiRouter::ApiRouter(Accounts &accounts) : m_accounts(accounts) {}

void ApiRouter::add(ApiEntry entry)
{
    // The name is copied before the entry is moved, because the moved-from entry can no longer be
    // relied on to supply the key.
    const std::string name = entry.name;
    m_entries[name] = std::move(entry);
}

const char *ApiRouter::signLostText()
{
    return "您的帐号已在其它客户端登录，请重新登录";
}

nlohmann::json ApiRouter::envelope(const ApiCall &call, const ApiResult &result)
{
    nlohmann::json comm = nlohmann::json::object();
    comm["apiName"] = call.apiName();
    // These commParam fields are echoed back from the call; any the client did not send go out as
    // empty strings.
    for (const char *name : {"transmissionId", "loginUserId", "deviceId", "ct", "net", "auth", "sign", "cos"})
        comm[name] = call.value(name);
    if (!result.newSign.empty())
        comm["sign"] = result.newSign;
    nlohmann::json reply = {{"code", result.code}, {"desc", result.desc}, {"commParam", comm}};
    if (!result.retData.is_null())
        reply["retData"] = result.retData;
    return reply;
}

nlohmann::json ApiRouter::refusal(const ApiCall &call, const std::string &code, const std::string &desc) const
{
    ApiResult result = ApiResult::refuse(code, desc);
    // An unknown apiName has no entry, so its refusal carries no retData.
    if (const auto it = m_entries.find(call.apiName()); it != m_entries.end())
        result.retData = it->second.refusalPayload;
    return envelope(call, result);
}

std::optional<ApiResult> ApiRouter::overlongField(const ApiEntry &entry, const ApiCall &call)
{
    for (const auto &[name, value] : call.fields()) {
        const auto bound = std::find_if(entry.bounds.begin(), entry.bounds.end(),
                                        [&name = name](const FieldBound &b) { return b.name == name; });
        // Fields without a bound fall back to defaultMaxChars. A 250-character note on a call that
        // lists no bound for it is refused, with the field name in the message.
        const size_t maxChars = bound == entry.bounds.end() ? defaultMaxChars : bound->maxChars;
        if (characters(value) <= maxChars)
            continue;
        return ApiResult::refuse(ResultCodes::BadValue,
                                 bound == entry.bounds.end()
                                     ? "参数过长: " + name
                                     : bound->label + "最多" + std::to_string(maxChars) + "个字");
    }
    return std::nullopt;
}

nlohmann::json ApiRouter::dispatch(ApiCall &call) const
{
    const auto it = m_entries.find(call.apiName());
    if (it == m_entries.end())
        return envelope(call, ApiResult::refuse(ResultCodes::UnknownApi, "未知的接口: " + call.apiName()));
    const ApiEntry &entry = it->second;
    if (entry.needsSign) {
        const std::int64_t user = m_accounts.userForSign(call.value("sign"));
        if (!user)
            return refusal(call, ResultCodes::SignLost, signLostText());
        call.setUserId(user);
    }
    for (const auto &name : entry.required) {
        if (!call.has(name))
            return refusal(call, ResultCodes::MissingField, "缺少参数: " + name);
    }
    if (const auto refused = overlongField(entry, call))
        return refusal(call, refused->code, refused->desc);
    ApiResult result;
    try {
        result = entry.handler(call);
    } catch (const std::exception &e) {
        std::cerr << "devserver: " << call.apiName() << " failed: " << e.what() << std::endl;
        result = ApiResult::refuse(ResultCodes::ServerError, "服务器内部错误");
    }
    // A handler that refuses without setting retData gets the entry's payload, exactly as a
    // refusal made before the handler ran.
    if (!result.succeeded() && result.retData.is_null())
        result.retData = entry.refusalPayload;
    return envelope(call, result);
}
