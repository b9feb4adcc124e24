/*
 * Describes one carpool as JSONModel reads it. No field is required, so an absent or null member
 * leaves its text null instead of failing the carpool. Each end of the trip has a name, an edited
 * name and a coordinate pair. Every other value is kept as text, whether the server sends it as a
 * string or a number.
 */
#pragma once

#include "core/wire/McUserModel.h"
#include <QList>
#include <QMetaType>
#include <QString>

// A carpool with its creator and the members who joined.
struct CarpoolModel
{
    Q_GADGET
    Q_PROPERTY(QString carpoolId MEMBER carpoolId)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString content MEMBER content)
    Q_PROPERTY(QString from MEMBER from)
    Q_PROPERTY(QString fromEdit MEMBER fromEdit)
    Q_PROPERTY(QString fromLongitude MEMBER fromLongitude)
    Q_PROPERTY(QString fromLatitude MEMBER fromLatitude)
    Q_PROPERTY(QString to MEMBER to)
    Q_PROPERTY(QString toEdit MEMBER toEdit)
    Q_PROPERTY(QString toLongitude MEMBER toLongitude)
    Q_PROPERTY(QString toLatitude MEMBER toLatitude)
    Q_PROPERTY(McUserModel mcUser MEMBER mcUser)
    Q_PROPERTY(QList<McUserModel> joinMcUserList MEMBER joinMcUserList)
    Q_PROPERTY(QString departTime MEMBER departTime)
    Q_PROPERTY(QString userMax MEMBER userMax)
    Q_PROPERTY(QString postTime MEMBER postTime)
    Q_PROPERTY(QString spendTime MEMBER spendTime)
    Q_PROPERTY(QString distance MEMBER distance)
    Q_PROPERTY(QString isExpire MEMBER isExpire)
    Q_PROPERTY(QString doUpDown MEMBER doUpDown)
    Q_PROPERTY(QString seatLeft MEMBER seatLeft)
public:
    QString carpoolId;
    QString title;
    QString content;
    QString from;
    QString fromEdit;
    // A JSON number keeps its shortest decimal text: 121.4737 becomes "121.4737", and a whole 10
    // becomes "10", not "10.0".
    QString fromLongitude;
    QString fromLatitude;
    QString to;
    QString toEdit;
    QString toLongitude;
    QString toLatitude;
    // An optional nested record: a value that is not a JSON object leaves it empty and the carpool
    // is still read.
    McUserModel mcUser;
    // Unlike mcUser, one member that does not fit rejects the whole carpool, and with it the list
    // reply.
    QList<McUserModel> joinMcUserList;
    QString departTime;
    QString userMax;
    QString postTime;
    QString spendTime;
    QString distance;
    QString isExpire;
    QString doUpDown;
    QString seatLeft;
    bool operator==(const CarpoolModel &) const = default;
};
Q_DECLARE_METATYPE(CarpoolModel)
