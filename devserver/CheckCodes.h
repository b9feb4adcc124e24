#pragma once
// SMS check codes: six digits per (phone, kind), valid five minutes, used once. This stand-in
// "sends" a code by writing it to its console.

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <utility>

class CheckCodes {
public:
    static constexpr std::chrono::minutes lifetime{5};

    std::string issue(const std::string &phone, const std::string &kind);
    // True, and the code is spent, when it is the live code of (phone, kind).
    bool consume(const std::string &phone, const std::string &kind, const std::string &code);
    // The live code, for the dev hook.
    std::optional<std::string> last(const std::string &phone, const std::string &kind) const;
    // Lets the live code of (phone, kind) run out now, for the dev hook; false when there is none.
    bool expire(const std::string &phone, const std::string &kind);

    static bool isKnownKind(const std::string &kind);

private:
    struct Entry {
        std::string code;
        std::chrono::steady_clock::time_point expires;
    };
    std::map<std::pair<std::string, std::string>, Entry> m_codes;
};
