#pragma once
// Car orders and drivers: mc.callcar.create, .myOrders, .updateStatus, .appraise, .myDrivers.

#include "ApiRouter.h"

#include <map>

class Database;

class CallcarApi
{
public:
    explicit CallcarApi(Database &db);
    void registerCalls(ApiRouter &router);

    // How long after departure a passenger may still rate the driver.
    static constexpr std::int64_t appraisalWindowSeconds = 180000;
    static constexpr int recommendedBatch = 6;
    // The most order ids one mc.callcar.myOrders may name, and the length of their list: ids
    // of up to 19 digits, each with its comma.
    static constexpr size_t maxOrderIds = 100;
    static constexpr size_t maxOrderIdsChars = maxOrderIds * 20;

private:
    ApiResult create(ApiCall &call);
    ApiResult myOrders(ApiCall &call);
    ApiResult updateStatus(ApiCall &call);
    ApiResult appraise(ApiCall &call);
    ApiResult myDrivers(ApiCall &call);

    Database &m_db;
    // Where each user's next batch of recommended drivers starts.
    std::map<std::int64_t, std::int64_t> m_recommendCursor;
};
