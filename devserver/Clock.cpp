/*
 * Converts between time_t and fourteen-digit local-time stamps. fieldsOf is the shared validator:
 * isStamp only asks whether it succeeds, while parse goes on to convert the fields through mktime.
 */
#include "Clock.h"

#include <algorithm>
#include <cctype>
#include <chrono>

namespace {

// The local time a stamp names, or nothing when it is not fourteen digits naming a real moment.
std::optional<std::tm> fieldsOf(const std::string &text)
{
    // The digit check runs first, so every stoi below reads only digits.
    if (text.size() != 14 || !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); }))
        return std::nullopt;
    const auto field = [&](size_t at, size_t length) { return std::stoi(text.substr(at, length)); };
    const int year = field(0, 4), month = field(4, 2), day = field(6, 2);
    const int hour = field(8, 2), minute = field(10, 2), second = field(12, 2);
    const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(unsigned(month)),
                                           std::chrono::day(unsigned(day))};
    // year_month_day rejects dates such as 20230230 or month 13. The time fields cannot be
    // negative, so only their upper bounds are checked.
    if (!date.ok() || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // A value of -1 lets mktime decide whether daylight saving applies at that local time.
    tm.tm_isdst = -1;
    return tm;
}

} // namespace

std::time_t Clock::now()
{
    return std::time(nullptr);
}

std::string Clock::format(std::time_t t)
{
    std::tm tm{};
    localtime_r(&t, &tm);
    // Fourteen digits plus the terminator fit in the buffer when the year has four digits.
    char buffer[16];
    std::strftime(buffer, sizeof buffer, "%Y%m%d%H%M%S", &tm);
    return buffer;
}

std::string Clock::stamp()
{
    return format(now());
}

bool Clock::isStamp(const std::string &text)
{
    return fieldsOf(text).has_value();
}

std::optional<std::time_t> Clock::parse(const std::string &text)
{
    auto tm = fieldsOf(text);
    if (!tm)
        return std::nullopt;
    const std::time_t t = std::mktime(&*tm);
    // mktime returns -1 for a time it cannot represent, and that case is reported as no value.
    if (t == std::time_t(-1))
        return std::nullopt;
    return t;
}
