#pragma once
// Dev hook: every API call and upload as it arrived (fields in arrival order), kept in memory
// for tests to read back. It is never written to the console or to disk. Secrets (passwords,
// signs, check codes) are masked, and the log forgets its oldest entries beyond a size.

#include "FormDecoder.h"

#include <nlohmann/json.hpp>

#include <deque>
#include <mutex>
#include <string>

class RequestLog
{
public:
    static constexpr size_t maxEntries = 1000;
    static constexpr size_t maxBytes = 4 << 20;
    // Stands for a secret that was sent non-empty.
    static constexpr const char *masked = "***";

    void add(const std::string &path, const std::string &apiName, const FormFields &fields, bool malformed);
    nlohmann::json entries() const;
    void clear();

    static bool isSecret(const std::string &fieldName);

private:
    struct Entry
    {
        nlohmann::json record;
        size_t bytes = 0;
    };
    mutable std::mutex m_mutex;
    std::deque<Entry> m_entries;
    size_t m_bytes = 0;
};
