#pragma once
// Dev hook: every API call and upload as it arrived (fields in arrival order), kept in memory
// for tests to read back. It is never written to the console or to disk.

#include "FormDecoder.h"

#include <nlohmann/json.hpp>

#include <mutex>
#include <string>

class RequestLog {
public:
    static constexpr size_t maxEntries = 1000;

    void add(const std::string &path, const std::string &apiName, const FormFields &fields, bool malformed);
    nlohmann::json entries() const;
    void clear();

private:
    mutable std::mutex m_mutex;
    nlohmann::json m_entries = nlohmann::json::array();
};
