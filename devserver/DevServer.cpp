/*
 * Builds the development server around one store. The constructor wires every API part to the
 * store's database and shared accounts, seeds demo data into a new store, registers calls with the
 * router, then adds routes with the catch-all refusals last. An API call is read as an apiName in
 * the query plus a form body: handleApi refuses what it can from the address alone, reads the body
 * under a cap, decodes and logs it, applies any failure armed by the dev hooks, then dispatches.
 * The mutex m_state is held wherever the router, accounts, pages, upload handler or push
 * registration touch shared state; body reading, picture decoding and reply serialisation happen
 * outside it.
 */
#include "DevServer.h"

#include "BodyReader.h"
#include "DemoSeed.h"
#include "FormDecoder.h"
#include "ResultCodes.h"
#include "UploadReader.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <thread>

using nlohmann::json;

namespace {

const char *jsonType = "application/json";

// The API's paths: the calls' and the upload's. Refusals on them are envelopes.
const char *const callPaths[] = {"/zep/api", "/zep/api/"};
const char *const uploadPath = "/verazarErerEdidiz/upload";

void replyJson(httplib::Response &res, const json &body, int status = 200)
{
    res.status = status;
    res.set_content(body.dump(), jsonType);
}

// The fields of a form body, or nothing when it is not a well-formed form.
std::optional<FormFields> formOf(const httplib::Request &req, const std::string &body)
{
    // An empty body is accepted whatever the Content-Type; a non-empty one needs a type starting
    // with the form type, so "application/x-www-form-urlencoded; charset=UTF-8" also passes.
    const std::string type = req.get_header_value("Content-Type");
    const std::string formType = "application/x-www-form-urlencoded";
    if (!body.empty() && type.compare(0, formType.size(), formType) != 0)
        return std::nullopt;
    return FormDecoder::decode(body);
}

std::string queryOf(const std::string &target)
{
    // E.g. "/zep/api?apiName=x" gives "apiName=x".
    const size_t q = target.find('?');
    return q == std::string::npos ? std::string() : target.substr(q + 1);
}

std::string valueOf(const FormFields &fields, const std::string &name)
{
    std::string value;
    // The last occurrence wins: "apiName=a&apiName=b" gives "b"; a missing name gives "".
    for (const auto &[n, v] : fields) {
        if (n == name)
            value = v;
    }
    return value;
}

} // namespace

DevServer::DevServer(const Options &options)
    : m_options(options), m_store(options.dataDir), m_accounts(m_store.db()), m_upgrade(m_store.db()),
      m_streams(options.streams), m_push(m_streams), m_router(m_accounts), m_userApi(m_store.db(), m_accounts, m_codes),
      m_commonApi(m_store.db(), m_accounts, m_upgrade), m_salaryApi(m_store.db(), m_accounts, m_codes),
      m_carpoolApi(m_store.db()), m_callcarApi(m_store.db()), m_upload(m_store.db(), m_accounts, m_store.pictureDir()),
      m_pages(m_store.db()), m_orderEvents(m_store.db(), m_push),
      m_devHooks({m_state, m_store.db(), m_accounts, m_codes, m_upgrade, m_orderEvents, m_failures, m_log, m_push}),
      m_http(workerThreads, options.connectionsPerAddress)
{
    // Only a new store is seeded, so a restart keeps earlier data; this runs before any route
    // exists, so no request sees a half-seeded database.
    if (m_store.isNew())
        DemoSeed::write(m_store.db());
    // All five API parts add their calls to the one router that handleApi and the refusals use.
    m_userApi.registerCalls(m_router);
    m_commonApi.registerCalls(m_router);
    m_salaryApi.registerCalls(m_router);
    m_carpoolApi.registerCalls(m_router);
    m_callcarApi.registerCalls(m_router);

    routeApi();
    routePages();
    routePush();
    if (m_options.devHooks) {
        m_devHooks.route(m_http);
        // Statement recording feeds /dev/plans and is on only together with the hooks.
        m_store.db().recordStatements(true);
    }
    refuseUnknownPaths();
    // Requests the library rejects before routing are answered by refuseBeforeRouting.
    m_http.setRefusalHandler(
        [this](const httplib::Request &req, httplib::Response &res) { refuseBeforeRouting(req, res); });
    // Every route reads its own body within its own cap; this bounds what the library itself
    // may still read (a body sent with a GET).
    m_http.set_payload_max_length(UploadReader::maxUpload);
}

DevServer::~DevServer()
{
    // Stops the push streams and the HTTP server.
    stop();
}

int DevServer::bind()
{
    // The bound port is kept for origin(), which needs it when a request has no Host.
    m_port = m_http.bindTo(m_options.host, m_options.port);
    return m_port;
}

void DevServer::serve()
{
    m_http.serve();
}

void DevServer::stop()
{
    m_streams.stop();
    m_http.stop();
}

std::string DevServer::origin(const httplib::Request &req) const
{
    const std::string host = req.get_header_value("Host");
    return "http://" + (host.empty() ? m_options.host + ":" + std::to_string(m_port) : host);
}

void DevServer::routeApi()
{
    const auto api = [this](const httplib::Request &req, httplib::Response &res, const httplib::ContentReader &reader) {
        handleApi(req, res, reader);
    };
    // Both with and without a trailing slash.
    for (const char *path : callPaths)
        m_http.Post(path, api);
    m_http.Post(uploadPath, [this](const httplib::Request &req, httplib::Response &res,
                                   const httplib::ContentReader &reader) { handleUpload(req, res, reader); });
}

void DevServer::refuseUnknownPaths()
{
    // Registered last: a body sent to a path nobody serves is never read.
    const auto notFound = [](const httplib::Request &, httplib::Response &res, const httplib::ContentReader &) {
        res.status = 404;
        BodyReader::closeAfter(res);
    };
    // ".*" matches any path, but only requests no earlier route matched reach it. GET is not
    // listed here.
    m_http.Post(".*", notFound);
    m_http.Put(".*", notFound);
    m_http.Patch(".*", notFound);
    m_http.Delete(".*", notFound);
}

bool DevServer::isApiPath(const std::string &path)
{
    // Both call paths and the upload path count, so refusals on them are envelopes.
    return path == uploadPath || std::find(std::begin(callPaths), std::end(callPaths), path) != std::end(callPaths);
}

void DevServer::refuseBeforeRouting(const httplib::Request &req, httplib::Response &res)
{
    // Any status other than 400 set by the library is answered as headers too large: 400 maps to
    // Malformed, e.g. 431 or 414 to TooLarge.
    const bool tooLarge = res.status != 400;
    const char *desc = tooLarge ? "请求头过大" : "请求格式错误";
    // Other paths get a bare JSON error, with the library's status left as it set it.
    if (!isApiPath(req.path)) {
        res.set_content(json{{"error", desc}}.dump(), jsonType);
        return;
    }
    // The apiName is recovered from the query when it decodes, so the log and the envelope name
    // the call.
    const auto query = FormDecoder::decode(queryOf(req.target));
    const std::string apiName = query ? valueOf(*query, "apiName") : std::string();
    m_log.add(req.path, apiName, {}, true);
    // The Host is not trusted here: a refusal's envelope holds no address.
    ApiCall call(apiName, {}, std::string());
    res.set_content(m_router.refusal(call, tooLarge ? ResultCodes::TooLarge : ResultCodes::Malformed, desc).dump(),
                    jsonType);
}

void DevServer::handleApi(const httplib::Request &req, httplib::Response &res, const httplib::ContentReader &reader)
{
    // An undecodable query is refused as Malformed; an apiName the router does not know goes to
    // dispatch, which gives the router's own reply for it. Neither reads the body, so closeAfter
    // is called.
    const auto query = FormDecoder::decode(queryOf(req.target));
    const std::string apiName = query ? valueOf(*query, "apiName") : std::string();
    // Refusals known from the address alone come before the body is read.
    if (!query || !m_router.knows(apiName)) {
        // Logged as malformed only when the query itself did not decode.
        m_log.add(req.path, apiName, {}, !query);
        ApiCall call(apiName, {}, origin(req));
        replyJson(res,
                  query ? m_router.dispatch(call) : m_router.refusal(call, ResultCodes::Malformed, "请求格式错误"));
        BodyReader::closeAfter(res);
        return;
    }
    std::string body;
    // The body is read up to BodyReader::maxBody; each outcome other than Complete ends the call
    // here.
    switch (BodyReader::read(req, reader, BodyReader::maxBody, body)) {
    case BodyReader::Outcome::Complete:
        break;
    case BodyReader::Outcome::TooLarge: {
        m_log.add(req.path, apiName, {}, true);
        ApiCall call(apiName, {}, origin(req));
        replyJson(res, m_router.refusal(call, ResultCodes::TooLarge, "请求内容过大"), 413);
        BodyReader::closeAfter(res);
        return;
    }
    case BodyReader::Outcome::CutShort:
        // Only part of what the client meant to send: nothing of it is done.
        res.status = 400;
        BodyReader::closeAfter(res);
        return;
    }
    const auto fields = formOf(req, body);
    body = std::string(); // the fields are all that is kept
    // A malformed body is logged with no fields and the malformed flag set.
    m_log.add(req.path, apiName, fields.value_or(FormFields{}), !fields);

    if (!fields) {
        ApiCall call(apiName, {}, origin(req));
        // Refusals built by the router are made under the lock, like dispatch.
        std::lock_guard lock(m_state);
        replyJson(res, m_router.refusal(call, ResultCodes::Malformed, "请求格式错误"));
        return;
    }
    ApiCall call(apiName, *fields, origin(req));
    // The armed failure applies to this one reply of this apiName.
    if (const auto failure = m_failures.take(apiName)) {
        switch (failure->mode) {
        case FailureInjector::Mode::Delay:
            // The sleep holds no lock, and afterwards the call goes on to a normal dispatch, so
            // other calls run meanwhile.
            std::this_thread::sleep_for(std::chrono::milliseconds(failure->delayMs));
            break;
        case FailureInjector::Mode::Http500: {
            std::lock_guard lock(m_state);
            replyJson(res, m_router.refusal(call, ResultCodes::ServerError, "服务器内部错误"), 500);
            return;
        }
        // Html and EmptyObject bypass the router, so they take no lock.
        case FailureInjector::Mode::Html:
            res.set_content("<html><body><h1>系统维护中</h1></body></html>", "text/html; charset=utf-8");
            return;
        case FailureInjector::Mode::SignLost: {
            std::lock_guard lock(m_state);
            replyJson(res, m_router.refusal(call, ResultCodes::SignLost, ApiRouter::signLostText()));
            return;
        }
        case FailureInjector::Mode::EmptyObject:
            replyJson(res, json::object());
            return;
        }
    }
    json reply;
    {
        std::lock_guard lock(m_state);
        // Only dispatch runs under the lock; the reply is moved out before it is serialised.
        reply = m_router.dispatch(call);
    }
    // The text of the reply is made without holding up the other calls.
    replyJson(res, reply);
}

void DevServer::handleUpload(const httplib::Request &req, httplib::Response &res, const httplib::ContentReader &reader)
{
    // The upload is written into an IncomingFile in the picture directory while it is read.
    IncomingFile file(m_store.pictureDir());
    UploadReader upload(file);
    // The callback reports whether the form's sign names a user, checked under the lock because
    // the accounts are shared; a refused sign comes back as Outcome::Refused.
    const auto outcome = upload.read(req, reader, [this](const FormFields &fields) {
        std::lock_guard lock(m_state);
        return m_accounts.userForSign(valueOf(fields, "sign")) != 0;
    });
    const FormFields &fields = upload.fields();
    const std::string apiName = valueOf(fields, "apiName");
    // Refusals carry no apiName and are followed by closeAfter, since part of the body may be
    // unread.
    const auto refuse = [&](const char *code, const char *desc, int status) {
        ApiCall call({}, {}, origin(req));
        replyJson(res, ApiRouter::envelope(call, ApiResult::refuse(code, desc)), status);
        BodyReader::closeAfter(res);
    };
    // A body cut short is no call; fields that are not all UTF-8 are not kept even in the log.
    const bool readable = outcome != UploadReader::Outcome::NotUtf8;
    // A NotUtf8 body is logged with an empty name and no fields; every outcome but Complete is
    // flagged as malformed.
    if (outcome != UploadReader::Outcome::CutShort)
        m_log.add(req.path, readable ? apiName : std::string(), readable ? fields : FormFields{},
                  outcome != UploadReader::Outcome::Complete);
    // NotMultipart and Refused answer 200 with an envelope; the others pair the envelope with an
    // HTTP error status.
    switch (outcome) {
    case UploadReader::Outcome::Complete:
        break;
    case UploadReader::Outcome::NotMultipart:
        return refuse(ResultCodes::Malformed, "请求格式错误", 200);
    case UploadReader::Outcome::Compressed:
        return refuse(ResultCodes::Malformed, "请求格式错误", 415);
    case UploadReader::Outcome::NotUtf8:
        return refuse(ResultCodes::Malformed, "请求格式错误", 400);
    case UploadReader::Outcome::TooLarge:
        return refuse(ResultCodes::TooLarge, "图片过大", 413);
    case UploadReader::Outcome::PartTooLarge:
        return refuse(ResultCodes::TooLarge, "请求内容过大", 413);
    case UploadReader::Outcome::TooManyParts:
        return refuse(ResultCodes::TooLarge, "表单项过多", 413);
    case UploadReader::Outcome::Refused:
        return refuse(ResultCodes::SignLost, ApiRouter::signLostText(), 200);
    case UploadReader::Outcome::DiskFailed:
        return refuse(ResultCodes::ServerError, "图片保存失败", 500);
    case UploadReader::Outcome::CutShort:
        res.status = 400;
        BodyReader::closeAfter(res);
        return;
    }
    ApiCall call(apiName, fields, origin(req));
    // Decoding takes a while for a large picture: not while the others wait for the state.
    const auto picture = file.finish() ? PictureCheck::of(file.path()) : PictureCheck::Verdict::NotPicture;
    std::lock_guard lock(m_state);
    // The upload handler runs under the lock because it records into the shared database.
    replyJson(res, m_upload.handle(call, file, picture));
}

void DevServer::routePages()
{
    // Only exactly 32 lowercase hex digits match, so other names never reach picturePath; the file
    // is read from disk without the lock.
    m_http.Get(R"(/pictures/([0-9a-f]{32})\.jpg)", [this](const httplib::Request &req, httplib::Response &res) {
        std::ifstream in(m_upload.picturePath(req.matches[1]), std::ios::binary);
        if (!in) {
            res.status = 404;
            return;
        }
        std::ostringstream bytes;
        bytes << in.rdbuf();
        res.set_content(bytes.str(), "image/jpeg");
    });
    const auto page = [this](const httplib::Request &req, httplib::Response &res) {
        std::lock_guard lock(m_state);
        // Pages are looked up by path and origin under the lock; none found gives 404.
        if (const auto found = m_pages.find(req.path, origin(req)))
            res.set_content(found->body, found->contentType);
        else
            res.status = 404;
    };
    m_http.Get("/resource/.*", page);
    m_http.Get("/zep/zepVer/list/staff", page);
}

void DevServer::routePush()
{
    m_http.Post("/push/register", BodyReader::wrap([this](const httplib::Request &req, httplib::Response &res) {
                    // A missing or malformed form leaves token empty and answers 400, so *fields
                    // is dereferenced below only when the form decoded.
                    const auto fields = formOf(req, req.body);
                    const std::string token = fields ? valueOf(*fields, "token") : std::string();
                    if (token.empty()) {
                        replyJson(res, {{"error", "token required"}}, 400);
                        return;
                    }
                    // Only a signed-in user binds an alias, and only one of their own phone: else anyone
                    // could read another's notifications.
                    const std::string alias = valueOf(*fields, "alias");
                    std::lock_guard lock(m_state);
                    // The sign must name a user, else 401.
                    const std::int64_t user = m_accounts.userForSign(valueOf(*fields, "sign"));
                    if (!user) {
                        replyJson(res, {{"error", "sign required"}}, 401);
                        return;
                    }
                    // The alias must belong to the user's own mobile phone, else 403.
                    if (!PushHub::isAliasOf(alias, m_accounts.column(user, "mobile_phone"))) {
                        replyJson(res, {{"error", "alias of another user"}}, 403);
                        return;
                    }
                    m_push.registerToken(token, alias, user);
                    replyJson(res, {{"ok", true}});
                }));
    // A stream carries the notifications of the alias its token is bound to: only its owner may
    // listen, and the stream is served by PushStreams, not by a worker.
    m_http.Get("/push/stream", [this](const httplib::Request &req, httplib::Response &res) {
        const std::string token = req.get_param_value("token");
        if (token.empty()) {
            replyJson(res, {{"error", "token required"}}, 400);
            return;
        }
        std::int64_t user = 0;
        {
            std::lock_guard lock(m_state);
            // The lock is held only for the sign lookup.
            user = m_accounts.userForSign(req.get_param_value("sign"));
        }
        if (!user) {
            replyJson(res, {{"error", "sign required"}}, 401);
            return;
        }
        // A token registered to another user is refused with 403.
        if (!m_push.mayListen(token, user)) {
            replyJson(res, {{"error", "token of another user"}}, 403);
            return;
        }
        // reserve returns 0 when no stream slot is free, answered 503 with a Retry-After of 30
        // seconds.
        const std::uint64_t ticket = m_streams.reserve(token, user);
        if (!ticket) {
            res.set_header("Retry-After", "30");
            replyJson(res, {{"error", "too many push streams"}}, 503);
            return;
        }
        res.set_header("Cache-Control", "no-cache");
        // The stream ends only when the connection does.
        BodyReader::closeAfter(res);
        res.set_content_provider(
            "text/event-stream",
            [this, ticket, token](size_t, httplib::DataSink &sink) {
                // The provider runs once: it hands the connection to openStream and ends, and the
                // release callback frees the ticket whether or not the response completed.
                m_push.openStream(ticket, token, HttpServer::takeConnection());
                sink.done();
                return true;
            },
            [this, ticket](bool) { m_streams.release(ticket); });
    });
}
