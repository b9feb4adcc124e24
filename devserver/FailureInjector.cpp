/*
 * Maps a dev hook's mode name to a failure mode and keeps at most one armed failure per apiName,
 * behind a mutex. arm replaces any earlier failure for that name, and take hands it out once.
 */
#include "FailureInjector.h"

std::optional<FailureInjector::Mode> FailureInjector::parseMode(const std::string &text)
{
    if (text == "http500")
        return Mode::Http500;
    if (text == "html")
        return Mode::Html;
    if (text == "delay")
        return Mode::Delay;
    if (text == "9002")
        return Mode::SignLost;
    if (text == "empty")
        return Mode::EmptyObject;
    return std::nullopt;
}

void FailureInjector::arm(const std::string &apiName, Failure failure)
{
    std::lock_guard lock(m_mutex);
    m_armed[apiName] = failure;
}

std::optional<FailureInjector::Failure> FailureInjector::take(const std::string &apiName)
{
    std::lock_guard lock(m_mutex);
    const auto it = m_armed.find(apiName);
    if (it == m_armed.end())
        return std::nullopt;
    const Failure failure = it->second;
    // Erased so that an armed failure hits one reply only.
    m_armed.erase(it);
    return failure;
}
