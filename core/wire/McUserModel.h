/*
 * Describes a person record shared by the login, profile, carpool and order replies. No field is
 * required and each is a QString, so a member may be absent (left null) or sent as a JSON number
 * (kept as its decimal text). A boolean, array or object in any field fails the record. Where the
 * record is an optional nested field, it is then left empty; inside a list, the failure rejects
 * the list.
 */
#pragma once

#include <QMetaType>
#include <QString>

// A person: the signed-in user, a carpool's creator or member, an order's passenger.
struct McUserModel
{
    Q_GADGET
    Q_PROPERTY(QString userId MEMBER userId)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString nickName MEMBER nickName)
    Q_PROPERTY(QString mobilePhone MEMBER mobilePhone)
    Q_PROPERTY(QString email MEMBER email)
    Q_PROPERTY(QString sex MEMBER sex)
    Q_PROPERTY(QString city MEMBER city)
    Q_PROPERTY(QString birthday MEMBER birthday)
    Q_PROPERTY(QString headImg MEMBER headImg)
    Q_PROPERTY(QString headPicMD5 MEMBER headPicMD5)
    Q_PROPERTY(QString headPicUrl MEMBER headPicUrl)
    Q_PROPERTY(QString isHandPwd MEMBER isHandPwd)
    Q_PROPERTY(QString staffNo MEMBER staffNo)
    Q_PROPERTY(QString credits MEMBER credits)
    Q_PROPERTY(QString signature MEMBER signature)
    Q_PROPERTY(QString rank MEMBER rank)
    Q_PROPERTY(QString boardAddress MEMBER boardAddress)
    Q_PROPERTY(QString boardPos MEMBER boardPos)
    Q_PROPERTY(QString isFirstLogin MEMBER isFirstLogin)
    Q_PROPERTY(QString tag MEMBER tag)
    Q_PROPERTY(QString sign MEMBER sign)
public:
    QString userId;
    QString name;
    QString nickName;
    QString mobilePhone;
    QString email;
    QString sex;
    QString city;
    QString birthday;
    QString headImg;
    QString headPicMD5;
    QString headPicUrl;
    QString isHandPwd;
    QString staffNo;
    // Stays text even when the value is numeric: 120 arrives as "120", while a whole number past
    // 2^53 such as 1e16 falls to the shortest double form "1e+16".
    QString credits;
    QString signature;
    QString rank;
    QString boardAddress;
    QString boardPos;
    QString isFirstLogin;
    QString tag;
    QString sign;
    bool operator==(const McUserModel &) const = default;
};
Q_DECLARE_METATYPE(McUserModel)
