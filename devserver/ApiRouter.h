#pragma once
// The table of calls: which need a sign, which fields they require, the payload their reply
// class requires even on a refusal, and the handler. Builds the reply envelope.

#include "ApiCall.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

class Accounts;

struct ApiEntry {
    std::string name;
    bool needsSign = true;
    std::vector<std::string> required;
    nlohmann::json refusalPayload; // null: refusals carry no retData
    std::function<ApiResult(ApiCall &)> handler;
};

class ApiRouter {
public:
    explicit ApiRouter(Accounts &accounts);

    void add(ApiEntry entry);
    bool knows(const std::string &apiName) const { return m_entries.count(apiName) != 0; }

    // The full reply envelope for a call.
    nlohmann::json dispatch(ApiCall &call) const;
    // The envelope of a refusal made before any handler ran (malformed body, injected failure).
    nlohmann::json refusal(const ApiCall &call, const std::string &code, const std::string &desc) const;

    static nlohmann::json envelope(const ApiCall &call, const ApiResult &result);
    static const char *signLostText();

private:
    Accounts &m_accounts;
    std::map<std::string, ApiEntry> m_entries;
};
