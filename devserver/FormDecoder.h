#pragma once
// Reads an application/x-www-form-urlencoded body (or a query string) strictly: a broken
// %-escape or bytes that are not UTF-8 make the whole body malformed. "+" is a space.

#include <optional>
#include <string>
#include <utility>
#include <vector>

using FormFields = std::vector<std::pair<std::string, std::string>>;

class FormDecoder
{
public:
    static std::optional<FormFields> decode(const std::string &body);
    static bool isUtf8(const std::string &text);

private:
    static std::optional<std::string> unescape(const std::string &text);
};
