/*
 * Checks a Host header value. A bracketed address may hold only hex digits, ':' and '.', and any
 * other name only letters, digits, '-', '.' and '_'. An optional port after ':' must be one to
 * five digits.
 */
#include "HostName.h"

#include <algorithm>

namespace {

bool isNameCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.'
           || c == '_';
}

bool isDigits(std::string_view text)
{
    return !text.empty() && text.size() <= 5
           && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

bool HostName::isValid(std::string_view host)
{
    std::string_view name = host;
    std::string_view port;
    if (host.substr(0, 1) == "[") {
        const size_t close = host.find(']');
        if (close == std::string_view::npos)
            return false;
        const std::string_view address = host.substr(1, close - 1);
        const bool hexOrColon = std::all_of(address.begin(), address.end(), [](char c) {
            return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == ':' || c == '.';
        });
        if (address.empty() || !hexOrColon)
            return false;
        name = {};
        const std::string_view rest = host.substr(close + 1);
        // After ']' only nothing or a ':' port may follow, so "[::1]x" is refused.
        if (!rest.empty() && rest[0] != ':')
            return false;
        port = rest;
    } else if (const size_t colon = host.find(':'); colon != std::string_view::npos) {
        name = host.substr(0, colon);
        port = host.substr(colon);
        if (name.empty())
            return false;
    } else if (host.empty()) {
        return false;
    }
    if (!std::all_of(name.begin(), name.end(), isNameCharacter))
        return false;
    // The port still holds its ':', skipped here, and "host:" leaves no digits, so it is refused.
    return port.empty() || isDigits(port.substr(1));
}
