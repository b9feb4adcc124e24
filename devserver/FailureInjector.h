#pragma once
// Dev hook: makes the next reply to one apiName fail in a chosen way.

#include <map>
#include <mutex>
#include <optional>
#include <string>

class FailureInjector
{
public:
    enum class Mode { Http500, Html, Delay, SignLost, EmptyObject };
    struct Failure
    {
        Mode mode;
        int delayMs = 0;
    };

    static std::optional<Mode> parseMode(const std::string &text);
    void arm(const std::string &apiName, Failure failure);
    // The failure armed for apiName, which is then disarmed.
    std::optional<Failure> take(const std::string &apiName);

private:
    std::mutex m_mutex;
    std::map<std::string, Failure> m_armed;
};
