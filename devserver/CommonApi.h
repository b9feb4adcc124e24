#pragma once
// Calls outside the mobility and account areas: mc.comm.upgrade, mc.feedback.add,
// mc.activity.list, mc.activity.bindOrder.

#include "ApiRouter.h"

class Accounts;
class Database;
class UpgradeConfig;

class CommonApi
{
public:
    CommonApi(Database &db, Accounts &accounts, UpgradeConfig &upgrade);
    void registerCalls(ApiRouter &router);

    // A long letter, not a document.
    static constexpr size_t maxFeedbackChars = 2000;

    // The version record with its download link made absolute for the caller.
    nlohmann::json upgradeRecord(const std::string &origin) const;

private:
    ApiResult upgrade(ApiCall &call);
    ApiResult feedback(ApiCall &call);
    ApiResult activities(ApiCall &call);
    ApiResult bindOrder(ApiCall &call);

    Database &m_db;
    Accounts &m_accounts;
    UpgradeConfig &m_upgrade;
};
