/*
 * Holds one decoded call in two forms: the ordered field list kept for iteration, and a
 * name-to-value map for lookups. ApiResult supplies the success defaults and the refusal shape
 * that handlers return.
 */
#include "ApiCall.h"

ApiCall::ApiCall(std::string apiName, FormFields fields, std::string origin)
    : m_apiName(std::move(apiName)), m_fields(std::move(fields)), m_origin(std::move(origin))
{
    // Later fields overwrite earlier ones in the map, so for "a=1&a=2" value("a") returns "2",
    // while fields() still holds both.
    for (const auto &[name, value] : m_fields)
        m_values[name] = value;
}

bool ApiCall::has(const std::string &name) const
{
    return m_values.count(name) != 0;
}

std::string ApiCall::value(const std::string &name, const std::string &fallback) const
{
    const auto it = m_values.find(name);
    return it == m_values.end() ? fallback : it->second;
}

ApiResult ApiResult::ok(nlohmann::json retData, std::string desc)
{
    ApiResult result;
    result.retData = std::move(retData);
    result.desc = std::move(desc);
    return result;
}

ApiResult ApiResult::refuse(std::string code, std::string desc)
{
    ApiResult result;
    result.code = std::move(code);
    result.desc = std::move(desc);
    return result;
}
