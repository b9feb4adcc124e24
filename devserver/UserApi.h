#pragma once
// Sign-in and account calls: mc.user.login, mc.comm.checkcode.get, mc.user.forgotPassword,
// mc.user.changeBind, mc.user.enrichInfo, mc.user.setAvatar, mc.user.credits.

#include "ApiRouter.h"
#include "LoginGuard.h"
#include "ReplayGuard.h"

class Accounts;
class CheckCodes;
class Database;

class UserApi
{
public:
    UserApi(Database &db, Accounts &accounts, CheckCodes &codes);
    void registerCalls(ApiRouter &router);

    // Profile fields, as long as a person's would be.
    static constexpr size_t maxNicknameChars = 20;
    static constexpr size_t maxEmailChars = 100;
    static constexpr size_t maxCityChars = 30;

private:
    ApiResult login(ApiCall &call);
    ApiResult checkcode(ApiCall &call);
    ApiResult forgotPassword(ApiCall &call);
    ApiResult changeBind(ApiCall &call);
    ApiResult enrichInfo(ApiCall &call);
    ApiResult setAvatar(ApiCall &call);
    ApiResult credits(ApiCall &call);
    // Whether sent is the user's password hashed with transmissionId: a guess, counted toward
    // the lockout when wrong, starting the count afresh when right.
    bool rightPassword(std::int64_t user, const std::string &sent, const std::string &transmissionId);

    Database &m_db;
    Accounts &m_accounts;
    CheckCodes &m_codes;
    LoginGuard m_logins;
    ReplayGuard m_replays;
};
