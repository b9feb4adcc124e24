#pragma once
// mc.salary.getPwd (the second password, after an SMS check) and mc.salary.get (a statement,
// enciphered with that password).

#include "ApiRouter.h"

class Accounts;
class CheckCodes;
class Database;

class SalaryApi
{
public:
    SalaryApi(Database &db, Accounts &accounts, CheckCodes &codes);
    void registerCalls(ApiRouter &router);

private:
    ApiResult getPwd(ApiCall &call);
    ApiResult get(ApiCall &call);

    Database &m_db;
    Accounts &m_accounts;
    CheckCodes &m_codes;
};
