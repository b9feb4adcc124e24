#pragma once
// Runs staffride-devserver for a test: a free loopback port, a fresh temporary data folder
// (or a given one), the /dev hooks on. Every call is synchronous.

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QNetworkAccessManager>
#include <QPair>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

class DevServerProcess
{
public:
    using Fields = QList<QPair<QString, QString>>;
    struct Reply
    {
        int status = 0; // HTTP status, 0 when the server could not be reached
        QByteArray contentType;
        QByteArray body;
    };

    // dataDir empty: a fresh temporary folder, removed with this object. extraArgs go to the
    // server's command line as they are (such as its bounds on push streams).
    explicit DevServerProcess(const QString &dataDir = {}, bool devHooks = true, const QStringList &extraArgs = {});
    ~DevServerProcess();
    DevServerProcess(const DevServerProcess &) = delete;
    DevServerProcess &operator=(const DevServerProcess &) = delete;

    bool isRunning() const;
    qint64 processId() const { return m_process.processId(); }
    quint16 port() const { return m_port; }
    QString dataDir() const { return m_dataDir; }
    QString rootUrl() const; // "http://127.0.0.1:PORT"
    QString baseUrl() const; // rootUrl() + "/zep/api", the app's API base URL

    // POST /zep/api/?apiName=NAME with the fields form-encoded as the app does; the parsed
    // JSON reply, or an empty object when the reply is not a JSON object.
    QJsonObject post(const QString &apiName, const Fields &fields);
    Reply get(const QString &path);
    Reply postRaw(const QString &path, const QByteArray &body,
                  const QByteArray &contentType = "application/x-www-form-urlencoded");
    static QByteArray formBody(const Fields &fields);

    // A transmissionId as the app makes it (deviceId, then the local time to the millisecond),
    // never the same twice in this process: the server refuses a password call whose id it has
    // seen.
    static QString transmissionId(const QString &deviceId);
    // The hashed password field the app sends for password with this transmissionId.
    static QString passwordField(const QString &password, const QString &transmissionId);
    // Signs in and returns the new sign, empty when refused. A deviceId not yet trusted by the
    // account is refused ("0101") unless the account has none yet.
    QString signIn(const QString &loginName, const QString &password = QStringLiteral("123456"),
                   const QString &deviceId = QStringLiteral("DEVTEST1"));

    // Dev hooks. Each returns false (or an empty value) when the server refused.
    QString smsCode(const QString &phone, const QString &type);
    bool expireSmsCode(const QString &phone, const QString &type); // the live code runs out now
    bool failNext(const QString &apiName, const QString &mode, int delayMs = 0); // http500, html, delay, 9002, empty
    bool setUpgrade(const Fields &upgradeRecord); // exactly these members of the version record
    bool resetUpgrade();
    bool orderAction(const QString &orderId, const QString &action,
                     const QString &driverId = {}); // take, start, finish, expire
    bool expireCarpool(const QString &carpoolId);
    // user: userId, mobile number or staff number; fields: type "3" (title, msg, url) or "4" (orderId), alert.
    bool pushToUser(const QString &user, const Fields &fields);
    // title, content, colour (RRGGBB), status ("0" over): listed first from then on.
    bool addActivity(const Fields &fields);
    QJsonArray requests(); // [{path, apiName, fields: [[name, value], ...], malformed}, ...]
    bool clearRequests();
    // Moves the clock of check codes, send limits and lockouts on.
    bool advanceClock(int seconds);

private:
    Reply send(const QString &method, const QString &path, const QByteArray &body, const QByteArray &contentType);
    bool hook(const QString &path, const Fields &fields);

    QTemporaryDir m_tempDir;
    QString m_dataDir;
    QProcess m_process;
    quint16 m_port = 0;
    QNetworkAccessManager m_network;
};
