/*
 * Holds the common request fields the server returns inside each reply envelope. ResponseModel
 * marks commParam REQUIRED, so a reply lacking the object is rejected, but each field inside may
 * be missing and is then left null.
 */
#pragma once

#include <QMetaType>
#include <QString>

// The common request fields as the server echoes them back.
struct CommParamModel
{
    Q_GADGET
    Q_PROPERTY(QString apiName MEMBER apiName)
    Q_PROPERTY(QString transmissionId MEMBER transmissionId)
    Q_PROPERTY(QString loginUserId MEMBER loginUserId)
    Q_PROPERTY(QString deviceId MEMBER deviceId)
    Q_PROPERTY(QString ct MEMBER ct)
    Q_PROPERTY(QString net MEMBER net)
    Q_PROPERTY(QString auth MEMBER auth)
    Q_PROPERTY(QString sign MEMBER sign)
    Q_PROPERTY(QString cos MEMBER cos)
public:
    QString apiName;
    QString transmissionId;
    QString loginUserId;
    QString deviceId;
    QString ct;
    QString net;
    QString auth;
    QString sign;
    QString cos;
    bool operator==(const CommParamModel &) const = default;
};
Q_DECLARE_METATYPE(CommParamModel)
