/*
 * Parses a whole string as a signed 64-bit decimal with std::from_chars.
 */
#include "Numbers.h"

#include <charconv>

std::optional<std::int64_t> Numbers::parse(const std::string &text)
{
    std::int64_t value = 0;
    const char *end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Every character must be consumed: "12a", "+5" and " 5" give nothing, as do values out of
    // range.
    if (text.empty() || ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}
