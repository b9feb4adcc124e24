/*
 * Keeps the upgrade record as JSON text in the settings table under the key 'upgrade'. Until
 * setRecord first stores one, record() answers with defaultRecord().
 */
#include "UpgradeConfig.h"

UpgradeConfig::UpgradeConfig(Database &db) : m_db(db) {}

nlohmann::json UpgradeConfig::defaultRecord()
{
    return {{"pdtKey", "VAV_IVARI_DUR"},
            {"pdtName", "员工用车"},
            {"updateDesc", "当前已是最新版本"},
            {"minVersion", "105"},
            {"downLink", "/resource/app/download.htm"},
            {"pdtVersion", DEVSERVER_NEWEST_VERSION},
            {"remark", ""},
            {"newVersion", "105"}};
}

nlohmann::json UpgradeConfig::record() const
{
    const auto stored = m_db.scalarText("SELECT value FROM settings WHERE key = 'upgrade'");
    // A missing row gives an empty optional, which falls back to the default record.
    return stored ? nlohmann::json::parse(*stored) : defaultRecord();
}

void UpgradeConfig::setRecord(const nlohmann::json &record)
{
    // INSERT OR REPLACE keeps a single 'upgrade' row, and each call overwrites the last record.
    m_db.exec("INSERT OR REPLACE INTO settings (key, value) VALUES ('upgrade', ?)", {record.dump()});
}
