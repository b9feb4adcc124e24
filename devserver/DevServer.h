#pragma once
// The whole stand-in back-end: state, calls, pages, push channel and (optionally) dev hooks
// behind one HTTP server.

#include "Accounts.h"
#include "ApiRouter.h"
#include "CallcarApi.h"
#include "CarpoolApi.h"
#include "CheckCodes.h"
#include "CommonApi.h"
#include "DevHooks.h"
#include "FailureInjector.h"
#include "HttpServer.h"
#include "OrderEvents.h"
#include "PictureUpload.h"
#include "PushHub.h"
#include "PushStreams.h"
#include "RequestLog.h"
#include "SalaryApi.h"
#include "StaticPages.h"
#include "Store.h"
#include "UpgradeConfig.h"
#include "UserApi.h"

#include <mutex>
#include <string>

class DevServer
{
public:
    struct Options
    {
        std::string host = "127.0.0.1";
        int port = 9388; // 0: any free port
        std::string dataDir = "devserver-data";
        bool devHooks = false;
        PushStreams::Bounds streams;
        // Open connections of one client address (push streams apart).
        size_t connectionsPerAddress = 32;
    };

    explicit DevServer(const Options &options);
    ~DevServer();

    // Binds the socket; returns the port, or -1 (errno set) when it cannot be bound.
    int bind();
    // Serves until stop().
    void serve();
    void stop();

    // Workers serve requests only: idle connections and push streams wait elsewhere.
    static constexpr size_t workerThreads = 64;

private:
    void routeApi();
    void routePages();
    void routePush();

    void handleApi(const httplib::Request &req, httplib::Response &res, const httplib::ContentReader &reader);
    void handleUpload(const httplib::Request &req, httplib::Response &res, const httplib::ContentReader &reader);
    void refuseUnknownPaths();
    // The body of a request refused before routing (HttpServer::setRefusalHandler).
    void refuseBeforeRouting(const httplib::Request &req, httplib::Response &res);
    static bool isApiPath(const std::string &path);
    std::string origin(const httplib::Request &req) const;

    Options m_options;
    int m_port = -1;
    std::mutex m_state; // one request at a time touches the store and the check codes
    Store m_store;
    Accounts m_accounts;
    CheckCodes m_codes;
    UpgradeConfig m_upgrade;
    PushStreams m_streams;
    PushHub m_push;
    FailureInjector m_failures;
    RequestLog m_log;
    ApiRouter m_router;
    UserApi m_userApi;
    CommonApi m_commonApi;
    SalaryApi m_salaryApi;
    CarpoolApi m_carpoolApi;
    CallcarApi m_callcarApi;
    PictureUpload m_upload;
    StaticPages m_pages;
    OrderEvents m_orderEvents;
    DevHooks m_devHooks;
    HttpServer m_http;
};
