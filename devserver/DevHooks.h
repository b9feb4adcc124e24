#pragma once
// Routes under /dev/ for tests and demos, served only with --dev-hooks and only to loopback
// clients: read SMS codes, set the version reply, move orders and carpools on, make the next
// reply of a call fail, read the request log, push to a user, add an activity, move the clock
// of the limits on, show the query plans of the statements run so far.

#include <httplib.h>

#include <mutex>

class Accounts;
class CheckCodes;
class Database;
class FailureInjector;
class OrderEvents;
class PushHub;
class RequestLog;
class UpgradeConfig;

class DevHooks
{
public:
    struct Parts
    {
        std::mutex &state;
        Database &db;
        Accounts &accounts;
        CheckCodes &codes;
        UpgradeConfig &upgrade;
        OrderEvents &orders;
        FailureInjector &failures;
        RequestLog &log;
        PushHub &push;
    };

    explicit DevHooks(Parts parts);
    void route(httplib::Server &server);

private:
    void sms(const httplib::Request &req, httplib::Response &res);
    void expireSms(const httplib::Request &req, httplib::Response &res);
    void upgrade(const httplib::Request &req, httplib::Response &res);
    void order(const httplib::Request &req, httplib::Response &res);
    void expireCarpool(const httplib::Request &req, httplib::Response &res);
    void fail(const httplib::Request &req, httplib::Response &res);
    void push(const httplib::Request &req, httplib::Response &res);
    void advanceClock(const httplib::Request &req, httplib::Response &res);
    void addActivity(const httplib::Request &req, httplib::Response &res);
    void plans(httplib::Response &res);

    Parts m_parts;
};
