#pragma once
// SMS check codes: six digits per (phone, kind), valid five minutes, used once, and dead after
// five wrong tries. A phone gets at most one code a minute and ten an hour. This stand-in
// "sends" a code by writing it to its console.

#include "LimitClock.h"

#include <chrono>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <utility>

class CheckCodes
{
public:
    static constexpr std::chrono::minutes lifetime{5};
    static constexpr int maxWrongTries = 5;
    static constexpr std::chrono::minutes sendInterval{1};
    static constexpr std::chrono::hours sendWindow{1};
    static constexpr size_t maxSendsPerWindow = 10;

    // Sends a fresh code; false (and nothing sent) when the phone's send limit is reached.
    bool issue(const std::string &phone, const std::string &kind);
    // True, and the code is spent, when it is the live code of (phone, kind). A wrong code
    // counts against the live one.
    bool consume(const std::string &phone, const std::string &kind, const std::string &code);
    // The live code, for the dev hook.
    std::optional<std::string> last(const std::string &phone, const std::string &kind) const;
    // Lets the live code of (phone, kind) run out now, for the dev hook; false when there is none.
    bool expire(const std::string &phone, const std::string &kind);

    static bool isKnownKind(const std::string &kind);

private:
    struct Entry
    {
        std::string code;
        LimitClock::time_point expires;
        int wrongTries = 0;
    };
    std::map<std::pair<std::string, std::string>, Entry> m_codes;
    std::map<std::string, std::deque<LimitClock::time_point>> m_sent; // per phone, within the window
};
