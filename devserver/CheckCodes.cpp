/*
 * Issues, checks and expires SMS check codes kept in memory. issue rate-limits each phone with a
 * sliding list of its send times and stores one live code per (phone, kind). consume, last and
 * expire then act on that code. The stored expiry time decides whether a code is live.
 */
#include "CheckCodes.h"

#include "Accounts.h"

#include <iostream>

bool CheckCodes::issue(const std::string &phone, const std::string &kind)
{
    const auto now = LimitClock::now();
    auto &sent = m_sent[phone];
    // Send times older than the window are dropped, so the list holds only sends from the last
    // hour.
    while (!sent.empty() && sent.front() <= now - sendWindow)
        sent.pop_front();
    // The limits apply per phone across all kinds. A second request 30 seconds after the first is
    // refused.
    if (sent.size() >= maxSendsPerWindow || (!sent.empty() && sent.back() > now - sendInterval))
        return false;
    sent.push_back(now);

    const std::string code = Accounts::randomDigits(6);
    // A new code replaces any live one for the same pair, and its wrong-try count starts again at
    // zero.
    m_codes[{phone, kind}] = {code, now + lifetime};
    // Standing in for the SMS gateway is this program's purpose: the code goes to the console.
    std::cout << "SMS " << kind << " to " << phone << ": " << code << std::endl;
    return true;
}

bool CheckCodes::consume(const std::string &phone, const std::string &kind, const std::string &code)
{
    const auto it = m_codes.find({phone, kind});
    if (it == m_codes.end())
        return false;
    if (it->second.expires < LimitClock::now()) {
        m_codes.erase(it);
        return false;
    }
    if (it->second.code != code) {
        // Six digits fall to guessing unless the tries are few.
        if (++it->second.wrongTries >= maxWrongTries)
            m_codes.erase(it);
        return false;
    }
    m_codes.erase(it);
    return true;
}

std::optional<std::string> CheckCodes::last(const std::string &phone, const std::string &kind) const
{
    const auto it = m_codes.find({phone, kind});
    if (it == m_codes.end() || it->second.expires < LimitClock::now())
        return std::nullopt;
    return it->second.code;
}

bool CheckCodes::expire(const std::string &phone, const std::string &kind)
{
    const auto it = m_codes.find({phone, kind});
    const auto now = LimitClock::now();
    if (it == m_codes.end() || it->second.expires < now)
        return false;
    // Setting the expiry one second in the past makes the `expires < now` test in consume and last
    // treat the code as dead.
    it->second.expires = now - std::chrono::seconds(1);
    return true;
}

bool CheckCodes::isKnownKind(const std::string &kind)
{
    return kind == "CC_CHANGEBIND" || kind == "CC_FORGETPWD" || kind == "CC_GETLV2KEY" || kind == "CC_CHANGEDEVICE";
}
