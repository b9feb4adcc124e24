#pragma once
// Whole numbers as they arrive in form fields: plain decimal digits, an optional minus.

#include <cstdint>
#include <optional>
#include <string>

class Numbers
{
public:
    static std::optional<std::int64_t> parse(const std::string &text);
};
