#include "CheckCodes.h"

#include "Accounts.h"

#include <iostream>

std::string CheckCodes::issue(const std::string &phone, const std::string &kind)
{
    const std::string code = Accounts::randomDigits(6);
    m_codes[{phone, kind}] = {code, std::chrono::steady_clock::now() + lifetime};
    // Standing in for the SMS gateway is this program's purpose: the code goes to the console.
    std::cout << "SMS " << kind << " to " << phone << ": " << code << std::endl;
    return code;
}

bool CheckCodes::consume(const std::string &phone, const std::string &kind, const std::string &code)
{
    const auto it = m_codes.find({phone, kind});
    if (it == m_codes.end() || code.empty())
        return false;
    if (it->second.expires < std::chrono::steady_clock::now()) {
        m_codes.erase(it);
        return false;
    }
    if (it->second.code != code)
        return false;
    m_codes.erase(it);
    return true;
}

std::optional<std::string> CheckCodes::last(const std::string &phone, const std::string &kind) const
{
    const auto it = m_codes.find({phone, kind});
    if (it == m_codes.end() || it->second.expires < std::chrono::steady_clock::now())
        return std::nullopt;
    return it->second.code;
}

bool CheckCodes::expire(const std::string &phone, const std::string &kind)
{
    const auto it = m_codes.find({phone, kind});
    if (it == m_codes.end() || it->second.expires < std::chrono::steady_clock::now())
        return false;
    it->second.expires = std::chrono::steady_clock::now() - std::chrono::seconds(1);
    return true;
}

bool CheckCodes::isKnownKind(const std::string &kind)
{
    return kind == "CC_CHANGEBIND" || kind == "CC_FORGETPWD" || kind == "CC_GETLV2KEY" || kind == "CC_CHANGEDEVICE";
}
