/*
 * Starts the dev server binary on a port it picks, reads that port from its output, and waits
 * until the server serves a resource before the constructor returns. Every request then goes
 * through send, which blocks in a local event loop until the reply is finished. The dev hooks
 * form-encode their fields, post them to /dev paths and report only whether the status was 200.
 * signIn builds a transmissionId and the hashed password from it, so both must come from the same
 * id.
 */
#include "DevServerProcess.h"

#include <algorithm>

#include <QCryptographicHash>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

namespace {

QString md5Hex(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

} // namespace

// m_tempDir is declared before m_dataDir, so its path already exists when this initialiser reads
// it.
DevServerProcess::DevServerProcess(const QString &dataDir, bool devHooks, const QStringList &extraArgs)
    : m_dataDir(dataDir.isEmpty() ? m_tempDir.path() : dataDir)
{
    // Port 0 leaves the choice of a free port to the server, which reports it on its output.
    QStringList args{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--data"), m_dataDir};
    if (devHooks)
        args << QStringLiteral("--dev-hooks");
    args << extraArgs;
    // Standard error goes straight to the test's own, while standard output stays readable for the
    // port line.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral(STAFFRIDE_DEVSERVER_BIN), args);
    // If the binary does not start, m_port stays 0 and isRunning reports false.
    if (!m_process.waitForStarted(10000))
        return;
    // The server prints the port it bound, then answers at once.
    static const QRegularExpression listening(QStringLiteral("listening on http://127\\.0\\.0\\.1:(\\d+)"));
    QByteArray output;
    QDeadlineTimer deadline(10000);
    // Reads lines until one matches, the 10 s deadline passes or the process exits; the wait is
    // clamped to at least 1 ms.
    while (!deadline.hasExpired() && m_process.state() == QProcess::Running) {
        if (!m_process.canReadLine())
            m_process.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
        while (m_process.canReadLine()) {
            const auto match = listening.match(QString::fromUtf8(m_process.readLine()));
            if (match.hasMatch()) {
                m_port = quint16(match.captured(1).toUInt());
                break;
            }
        }
        if (m_port)
            break;
    }
    // Polls within the same deadline: get gives status 0 while nothing answers, so the loop goes
    // on until a 200.
    while (m_port && !deadline.hasExpired() && get(QStringLiteral("/resource/QUNDE.htm")).status != 200)
        QThread::msleep(20);
}

DevServerProcess::~DevServerProcess()
{
    // Nothing to stop when the binary never started or has already exited.
    if (m_process.state() == QProcess::NotRunning)
        return;
    // Asks the server to end first and kills it only if it has not finished within 5 s.
    m_process.terminate();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(2000);
    }
}

bool DevServerProcess::isRunning() const
{
    // Needs both a reported port and a live process, so a server that exited after starting counts
    // as down.
    return m_port != 0 && m_process.state() == QProcess::Running;
}

QString DevServerProcess::rootUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

QString DevServerProcess::baseUrl() const
{
    return rootUrl() + QStringLiteral("/zep/api");
}

// Names and values are percent-encoded and joined with '&': {{"a","1 2"},{"b","x&y"}} gives
// "a=1%202&b=x%26y"; no fields give an empty body.
QByteArray DevServerProcess::formBody(const Fields &fields)
{
    QByteArray body;
    for (const auto &[name, value] : fields) {
        if (!body.isEmpty())
            body += '&';
        body += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    }
    return body;
}

DevServerProcess::Reply DevServerProcess::send(const QString &method, const QString &path, const QByteArray &body,
                                               const QByteArray &contentType)
{
    QNetworkRequest request(QUrl(rootUrl() + path));
    if (!contentType.isEmpty())
        request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    // Aborts a stalled transfer after 30 s, which finishes the reply and so ends the loop below.
    request.setTransferTimeout(30000);
    // Any method other than "GET" is sent as a POST with the body.
    QNetworkReply *reply = method == QLatin1String("GET") ? m_network.get(request) : m_network.post(request, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    Reply result;
    // The status attribute is missing when no HTTP reply arrived, so status is 0 then.
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    result.body = reply->readAll();
    // Freed once an event loop next processes deferred deletions.
    reply->deleteLater();
    return result;
}

DevServerProcess::Reply DevServerProcess::get(const QString &path)
{
    return send(QStringLiteral("GET"), path, {}, {});
}

DevServerProcess::Reply DevServerProcess::postRaw(const QString &path, const QByteArray &body,
                                                  const QByteArray &contentType)
{
    return send(QStringLiteral("POST"), path, body, contentType);
}

QJsonObject DevServerProcess::post(const QString &apiName, const Fields &fields)
{
    const Reply reply = postRaw(QStringLiteral("/zep/api/?apiName=") + apiName, formBody(fields));
    // A body that is not a JSON object gives an empty object.
    return QJsonDocument::fromJson(reply.body).object();
}

QString DevServerProcess::passwordField(const QString &password, const QString &transmissionId)
{
    const QString a = md5Hex(transmissionId.toUtf8());
    const QString b = md5Hex(password.toUtf8());
    // Both digests are 32 hex characters; the field is the last 26 of the id's, the last 26 of the
    // password's, the first 6 of the password's, then the first 6 of the id's: 64 characters in
    // all.
    return a.mid(6) + b.mid(6) + b.left(6) + a.left(6);
}

QString DevServerProcess::transmissionId(const QString &deviceId)
{
    static qint64 last = 0;
    // Takes the later of the clock and one past the last value, so two calls in the same
    // millisecond 1000 give 1000 and 1001.
    last = std::max(last + 1, QDateTime::currentMSecsSinceEpoch());
    return deviceId + QDateTime::fromMSecsSinceEpoch(last).toString(QStringLiteral("yyyyMMddHHmmsszzz"));
}

QString DevServerProcess::signIn(const QString &loginName, const QString &password, const QString &deviceId)
{
    const QString id = transmissionId(deviceId);
    const QJsonObject reply =
        post(QStringLiteral("mc.user.login"), {{QStringLiteral("sign"), QString()},
                                               {QStringLiteral("transmissionId"), id},
                                               {QStringLiteral("deviceId"), deviceId},
                                               {QStringLiteral("auth"), QString()},
                                               {QStringLiteral("loginUserId"), QString()},
                                               {QStringLiteral("ct"), QStringLiteral("2")},
                                               {QStringLiteral("cos"), QStringLiteral("2")},
                                               {QStringLiteral("net"), QStringLiteral("1")},
                                               {QStringLiteral("loginName"), loginName},
                                               {QStringLiteral("password"), passwordField(password, id)}});
    // Any code other than "0000", or a reply that is not JSON, gives an empty sign.
    if (reply.value(QStringLiteral("code")).toString() != QLatin1String("0000"))
        return {};
    return reply.value(QStringLiteral("commParam")).toObject().value(QStringLiteral("sign")).toString();
}

QString DevServerProcess::smsCode(const QString &phone, const QString &type)
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("phone"), phone);
    query.addQueryItem(QStringLiteral("type"), type);
    const Reply reply = get(QStringLiteral("/dev/sms?") + query.toString(QUrl::FullyEncoded));
    // An empty string when the reply has no code member.
    return QJsonDocument::fromJson(reply.body).object().value(QStringLiteral("code")).toString();
}

bool DevServerProcess::expireSmsCode(const QString &phone, const QString &type)
{
    return hook(QStringLiteral("/dev/sms/expire"), {{QStringLiteral("phone"), phone}, {QStringLiteral("type"), type}});
}

bool DevServerProcess::hook(const QString &path, const Fields &fields)
{
    // Only status 200 counts as accepted; an unreachable server gives 0 and so false.
    return postRaw(path, formBody(fields)).status == 200;
}

bool DevServerProcess::failNext(const QString &apiName, const QString &mode, int delayMs)
{
    return hook(QStringLiteral("/dev/fail"), {{QStringLiteral("apiName"), apiName},
                                              {QStringLiteral("mode"), mode},
                                              {QStringLiteral("ms"), QString::number(delayMs)}});
}

bool DevServerProcess::setUpgrade(const Fields &upgradeRecord)
{
    return hook(QStringLiteral("/dev/upgrade"), upgradeRecord);
}

bool DevServerProcess::resetUpgrade()
{
    return hook(QStringLiteral("/dev/upgrade"), {{QStringLiteral("reset"), QStringLiteral("1")}});
}

bool DevServerProcess::orderAction(const QString &orderId, const QString &action, const QString &driverId)
{
    Fields fields{{QStringLiteral("orderId"), orderId}, {QStringLiteral("action"), action}};
    // driverId is sent only when given.
    if (!driverId.isEmpty())
        fields.append({QStringLiteral("driverId"), driverId});
    return hook(QStringLiteral("/dev/order"), fields);
}

bool DevServerProcess::expireCarpool(const QString &carpoolId)
{
    return hook(QStringLiteral("/dev/carpool/expire"), {{QStringLiteral("carpoolId"), carpoolId}});
}

bool DevServerProcess::pushToUser(const QString &user, const Fields &fields)
{
    // The user field comes first, followed by the caller's fields in their order.
    return hook(QStringLiteral("/dev/push"), Fields{{QStringLiteral("user"), user}} + fields);
}

bool DevServerProcess::addActivity(const Fields &fields)
{
    return hook(QStringLiteral("/dev/activity"), fields);
}

QJsonArray DevServerProcess::requests()
{
    return QJsonDocument::fromJson(get(QStringLiteral("/dev/requests")).body).array();
}

bool DevServerProcess::clearRequests()
{
    return hook(QStringLiteral("/dev/requests/clear"), {});
}

bool DevServerProcess::advanceClock(int seconds)
{
    return hook(QStringLiteral("/dev/clock"), {{QStringLiteral("seconds"), QString::number(seconds)}});
}
