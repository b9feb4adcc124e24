#pragma once
// One call to /zep/api as a handler sees it, and what the handler answers.

#include "FormDecoder.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <string>

class ApiCall
{
public:
    ApiCall(std::string apiName, FormFields fields, std::string origin);

    const std::string &apiName() const { return m_apiName; }
    const FormFields &fields() const { return m_fields; }
    // "http://host:port" as the client reached us; absolute addresses in replies start with it.
    const std::string &origin() const { return m_origin; }

    bool has(const std::string &name) const;
    // The field's value, or fallback when it was not sent. A repeated field counts by its last value.
    std::string value(const std::string &name, const std::string &fallback = {}) const;

    // The signed-in user, once the router has resolved the sign.
    std::int64_t userId() const { return m_userId; }
    void setUserId(std::int64_t id) { m_userId = id; }

private:
    std::string m_apiName;
    FormFields m_fields;
    std::map<std::string, std::string> m_values;
    std::string m_origin;
    std::int64_t m_userId = 0;
};

struct ApiResult
{
    std::string code = "0000";
    std::string desc = "成功";
    nlohmann::json retData; // null: the reply carries no retData
    std::string newSign; // set by a login: goes out as commParam.sign

    static ApiResult ok(nlohmann::json retData = nullptr, std::string desc = "成功");
    static ApiResult refuse(std::string code, std::string desc);
    bool succeeded() const { return code == "0000"; }
};
