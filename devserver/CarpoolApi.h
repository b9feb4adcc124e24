#pragma once
// mc.carpool.list, .item, .add, .join (join and leave), .kickout, .delete.

#include "ApiRouter.h"
#include "CarpoolTextIndex.h"

#include <optional>

class Database;

class CarpoolApi
{
public:
    explicit CarpoolApi(Database &db);
    void registerCalls(ApiRouter &router);

    // The app takes 20; the bound leaves room for other clients, not for pages of text.
    static constexpr size_t maxRemarkChars = 100;

private:
    ApiResult list(ApiCall &call);
    ApiResult item(ApiCall &call);
    ApiResult add(ApiCall &call);
    ApiResult join(ApiCall &call);
    ApiResult kickout(ApiCall &call);
    ApiResult remove(ApiCall &call);

    // The carpool named by the call's carpoolId, when it exists.
    std::optional<std::int64_t> carpoolOf(const ApiCall &call) const;
    bool isMember(std::int64_t carpoolId, std::int64_t userId) const;

    Database &m_db;
    CarpoolTextIndex m_places;
};
