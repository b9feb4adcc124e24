/*
 * Builds a JSON record of each call with an approximate size, appends it under m_mutex and trims
 * from the front to stay within maxEntries and maxBytes. entries copies the list for readers and
 * clear empties it.
 */
#include "RequestLog.h"

#include <set>

bool RequestLog::isSecret(const std::string &fieldName)
{
    static const std::set<std::string> secrets = {"password", "oldPassword", "newPassword",
                                                  "sign",     "checkcode",   "token"};
    return secrets.count(fieldName) != 0;
}

void RequestLog::add(const std::string &path, const std::string &apiName, const FormFields &fields, bool malformed)
{
    // The record is built before taking the lock, which then covers only the append and the trim.
    nlohmann::json list = nlohmann::json::array();
    // The size counts only path, api name, field names and values as shown, not JSON overhead.
    size_t bytes = path.size() + apiName.size();
    for (const auto &[name, value] : fields) {
        // Only a non-empty secret is masked, so a test can still see that one was sent empty.
        const std::string &shown = isSecret(name) && !value.empty() ? std::string(masked) : value;
        list.push_back({name, shown});
        bytes += name.size() + shown.size();
    }
    std::lock_guard lock(m_mutex);
    m_entries.push_back({{{"path", path}, {"apiName", apiName}, {"fields", list}, {"malformed", malformed}}, bytes});
    m_bytes += bytes;
    // The newest entry always stays, even one larger than maxBytes on its own.
    while (m_entries.size() > 1 && (m_entries.size() > maxEntries || m_bytes > maxBytes)) {
        m_bytes -= m_entries.front().bytes;
        m_entries.pop_front();
    }
}

nlohmann::json RequestLog::entries() const
{
    nlohmann::json list = nlohmann::json::array();
    std::lock_guard lock(m_mutex);
    for (const Entry &entry : m_entries)
        list.push_back(entry.record);
    return list;
}

void RequestLog::clear()
{
    std::lock_guard lock(m_mutex);
    m_entries.clear();
    m_bytes = 0;
}
