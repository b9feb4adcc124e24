#pragma once

#include "core/store/TTDatabaseModel.h"

#include <QString>
#include <QVariant>

#include <memory>

// A received push message as kept in the local database (table "MessageDto"). `time` is local
// time "yyyy-MM-dd HH:mm:ss", so ordering by it as text lists the newest first; `read` is "0"
// until the message has been opened, then "1". Fields absent when stored read back null.
class MessageDto : public TTDatabaseModel
{
    Q_OBJECT
    Q_CLASSINFO("PrimaryKey", "id")
    Q_PROPERTY(QVariant id MEMBER id)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString time MEMBER time)
    Q_PROPERTY(QString msg MEMBER msg)
    Q_PROPERTY(QString url MEMBER url)
    Q_PROPERTY(QString read MEMBER read)
    Q_PROPERTY(QString staffNo MEMBER staffNo)
public:
    Q_INVOKABLE explicit MessageDto(QObject *parent = nullptr) : TTDatabaseModel(parent) {}

    // The same record, for a screen to keep apart from the list it came from.
    std::unique_ptr<MessageDto> copy() const
    {
        auto other = std::make_unique<MessageDto>();
        other->id = id;
        other->title = title;
        other->time = time;
        other->msg = msg;
        other->url = url;
        other->read = read;
        other->staffNo = staffNo;
        return other;
    }

    // The row id (qint64) once stored; no value before.
    QVariant id;
    QString title;
    QString time;
    QString msg;
    QString url;
    QString read;
    QString staffNo;
};
