#pragma once
// Times on the wire: local time as "yyyyMMddHHmmss".

#include <ctime>
#include <optional>
#include <string>

class Clock
{
public:
    static std::time_t now();
    static std::string format(std::time_t t);
    static std::string stamp(); // format(now())
    static std::optional<std::time_t> parse(const std::string &text);
    // Fourteen digits that name a real moment of the calendar (no 13th month, no 31 February).
    static bool isStamp(const std::string &text);
};
