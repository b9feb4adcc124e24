#include "RequestLog.h"

void RequestLog::add(const std::string &path, const std::string &apiName, const FormFields &fields, bool malformed)
{
    nlohmann::json list = nlohmann::json::array();
    for (const auto &[name, value] : fields)
        list.push_back({name, value});
    std::lock_guard lock(m_mutex);
    if (m_entries.size() >= maxEntries)
        m_entries.erase(m_entries.begin());
    m_entries.push_back({{"path", path}, {"apiName", apiName}, {"fields", list}, {"malformed", malformed}});
}

nlohmann::json RequestLog::entries() const
{
    std::lock_guard lock(m_mutex);
    return m_entries;
}

void RequestLog::clear()
{
    std::lock_guard lock(m_mutex);
    m_entries = nlohmann::json::array();
}
