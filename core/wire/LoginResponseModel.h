#pragma once

#include <QMetaType>
#include <QString>
#include "core/wire/CommParamModel.h"
#include "core/wire/McUserModel.h"
#include <QJsonArray>

// The payload of the reply below.
struct LoginRetDataModel
{
    Q_GADGET
    Q_PROPERTY(McUserModel mcUser MEMBER mcUser)
    Q_PROPERTY(QJsonArray picNavList MEMBER picNavList)
    Q_PROPERTY(QJsonArray carpoolList MEMBER carpoolList)
    Q_PROPERTY(QJsonArray postList MEMBER postList)
    Q_PROPERTY(QString timeline MEMBER timeline)
    Q_PROPERTY(QString needCheckcode MEMBER needCheckcode)
public:
    McUserModel mcUser;
    QJsonArray picNavList;
    QJsonArray carpoolList;
    QJsonArray postList;
    QString timeline;
    QString needCheckcode;
    bool operator==(const LoginRetDataModel &) const = default;
};
Q_DECLARE_METATYPE(LoginRetDataModel)

// Reply to the login.
struct LoginResponseModel
{
    Q_GADGET
    Q_PROPERTY(QString code MEMBER code REQUIRED)
    Q_PROPERTY(QString desc MEMBER desc REQUIRED)
    Q_PROPERTY(CommParamModel commParam MEMBER commParam REQUIRED)
    Q_PROPERTY(LoginRetDataModel retData MEMBER retData)
public:
    QString code;
    QString desc;
    CommParamModel commParam;
    LoginRetDataModel retData;
    bool operator==(const LoginResponseModel &) const = default;
};
Q_DECLARE_METATYPE(LoginResponseModel)
