#pragma once
// The version record that mc.comm.upgrade answers with; kept in the state file so a dev hook
// can change it.

#include "Sql.h"

#include <nlohmann/json.hpp>

class UpgradeConfig
{
public:
    explicit UpgradeConfig(Database &db);

    // The record sent by default: the app's own version, so no prompt is shown.
    static nlohmann::json defaultRecord();
    nlohmann::json record() const;
    void setRecord(const nlohmann::json &record);

private:
    Database &m_db;
};
