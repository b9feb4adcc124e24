#pragma once
// Talks to the stand-in back-end as one app install would: the eight common fields on every
// call, the sign from the last good login, hashed password fields.

#include "support/DevServerProcess.h"

#include <QJsonObject>
#include <QString>

class ApiClient
{
public:
    using Fields = DevServerProcess::Fields;

    explicit ApiClient(DevServerProcess &server, QString deviceId = QStringLiteral("DEVTEST1"));

    // Keeps the new sign when the login succeeds.
    QJsonObject login(const QString &loginName, const QString &password = QStringLiteral("123456"),
                      const QString &checkcode = {});
    // The common fields (with a fresh transmissionId), then own.
    QJsonObject call(const QString &apiName, const Fields &own = {});
    // As call, with passwordFields hashed by the transmissionId of this very call: a fresh one,
    // unless one is given.
    QJsonObject callWithPasswords(const QString &apiName, const Fields &own, const Fields &passwordFields,
                                  const QString &transmissionId = {});

    QString sign;
    QString deviceId;
    QString userId;

private:
    Fields common(const QString &transmissionId) const;
    QString nextTransmissionId();

    DevServerProcess &m_server;
};

QString code(const QJsonObject &reply);
QJsonObject retData(const QJsonObject &reply);
