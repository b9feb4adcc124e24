#pragma once
// The table of calls: which need a sign, which fields they require, how long their text fields
// may be, the payload their reply class requires even on a refusal, and the handler. Builds the
// reply envelope.

#include "ApiCall.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class Accounts;

// The most characters a field of a call may hold, and what the user knows it as.
struct FieldBound
{
    std::string name;
    size_t maxChars;
    std::string label;
};

struct ApiEntry
{
    std::string name;
    bool needsSign = true;
    std::vector<std::string> required;
    nlohmann::json refusalPayload; // null: refusals carry no retData
    std::function<ApiResult(ApiCall &)> handler;
    // Fields longer than defaultMaxChars that a user may type; any other field is refused
    // (9004) past defaultMaxChars.
    std::vector<FieldBound> bounds = {};
};

class ApiRouter
{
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

    // Longer than any name, number, address or code the app sends.
    static constexpr size_t defaultMaxChars = 200;

private:
    // The refusal of the first field longer than its bound, if any.
    static std::optional<ApiResult> overlongField(const ApiEntry &entry, const ApiCall &call);

    Accounts &m_accounts;
    std::map<std::string, ApiEntry> m_entries;
};
