/*
 * Builds each request the way one app install would and posts it through the shared
 * DevServerProcess. common() gives eight fields, and the call's own fields follow them. Every call
 * draws a new transmissionId from the deviceId, and password fields are hashed with that same id.
 * login keeps sign and userId from a reply coded "0000", and common() sends them on each later
 * call, so signed calls need a login first. code and retData read a reply's top-level "code" and
 * "retData".
 */
#include "ApiClient.h"

ApiClient::ApiClient(DevServerProcess &server, QString deviceId) : deviceId(std::move(deviceId)), m_server(server) {}

QString ApiClient::nextTransmissionId()
{
    return DevServerProcess::transmissionId(deviceId);
}

ApiClient::Fields ApiClient::common(const QString &transmissionId) const
{
    return {{QStringLiteral("sign"), sign},
            {QStringLiteral("transmissionId"), transmissionId},
            {QStringLiteral("deviceId"), deviceId},
            {QStringLiteral("auth"), QString()},
            {QStringLiteral("loginUserId"), userId},
            {QStringLiteral("ct"), QStringLiteral("2")},
            {QStringLiteral("cos"), QStringLiteral("2")},
            {QStringLiteral("net"), QStringLiteral("1")}};
}

QJsonObject ApiClient::call(const QString &apiName, const Fields &own)
{
    return m_server.post(apiName, common(nextTransmissionId()) + own);
}

QJsonObject ApiClient::callWithPasswords(const QString &apiName, const Fields &own, const Fields &passwordFields,
                                         const QString &transmissionId)
{
    // The one id feeds both the common fields and every password hash, so the two agree. Passing
    // an id lets a caller reuse a known one.
    const QString id = transmissionId.isEmpty() ? nextTransmissionId() : transmissionId;
    Fields fields = common(id) + own;
    for (const auto &[name, password] : passwordFields)
        fields.append({name, DevServerProcess::passwordField(password, id)});
    return m_server.post(apiName, fields);
}

QJsonObject ApiClient::login(const QString &loginName, const QString &password, const QString &checkcode)
{
    Fields own{{QStringLiteral("loginName"), loginName}};
    if (!checkcode.isEmpty())
        own.append({QStringLiteral("checkcode"), checkcode});
    const QJsonObject reply =
        callWithPasswords(QStringLiteral("mc.user.login"), own, {{QStringLiteral("password"), password}});
    if (code(reply) == QLatin1String("0000")) {
        sign = reply[QStringLiteral("commParam")][QStringLiteral("sign")].toString();
        userId = retData(reply)[QStringLiteral("mcUser")][QStringLiteral("userId")].toString();
    }
    return reply;
}

QString code(const QJsonObject &reply)
{
    return reply.value(QStringLiteral("code")).toString();
}

QJsonObject retData(const QJsonObject &reply)
{
    return reply.value(QStringLiteral("retData")).toObject();
}
