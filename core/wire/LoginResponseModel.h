/*
 * Describes the login reply: the envelope plus the signed-in user and three lists. Since retData
 * is optional, a payload that fails to read is left wholly empty while the envelope is still read.
 */
#pragma once

#include "core/wire/McUserModel.h"
#include "core/wire/ResponseModel.h"
#include <QJsonArray>
#include <QMetaType>
#include <QString>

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
    // The three lists stay raw JSON arrays, so their elements are not checked here. A non-array in
    // any of them leaves the whole payload empty, mcUser included.
    QJsonArray picNavList;
    QJsonArray carpoolList;
    QJsonArray postList;
    QString timeline;
    QString needCheckcode;
    bool operator==(const LoginRetDataModel &) const = default;
};
Q_DECLARE_METATYPE(LoginRetDataModel)

// Reply to the login.
struct LoginResponseModel : public ResponseModel
{
    Q_GADGET
    Q_PROPERTY(LoginRetDataModel retData MEMBER retData)
public:
    LoginRetDataModel retData;
    bool operator==(const LoginResponseModel &) const = default;
};
Q_DECLARE_METATYPE(LoginResponseModel)
