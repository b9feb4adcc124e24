#include "ApiRouter.h"

#include "Accounts.h"
#include "ResultCodes.h"

#include <iostream>

ApiRouter::ApiRouter(Accounts &accounts) : m_accounts(accounts)
{
}

void ApiRouter::add(ApiEntry entry)
{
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
    if (const auto it = m_entries.find(call.apiName()); it != m_entries.end())
        result.retData = it->second.refusalPayload;
    return envelope(call, result);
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
    ApiResult result;
    try {
        result = entry.handler(call);
    } catch (const std::exception &e) {
        std::cerr << "devserver: " << call.apiName() << " failed: " << e.what() << std::endl;
        result = ApiResult::refuse(ResultCodes::ServerError, "服务器内部错误");
    }
    if (!result.succeeded() && result.retData.is_null())
        result.retData = entry.refusalPayload;
    return envelope(call, result);
}
