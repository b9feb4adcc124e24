#pragma once
// What a Host header may hold: a host name, an IPv4 address or a bracketed IPv6 address, with
// an optional port. Replies write it into absolute addresses, so anything else is refused.

#include <string_view>

class HostName
{
public:
    static bool isValid(std::string_view host);
};
