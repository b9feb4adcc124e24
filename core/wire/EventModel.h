/*
 * Describes one activity in the activity list. Because every field is required, one activity that
 * is missing a member, or whose status or activityId is not a whole number within int's range,
 * rejects the whole list reply.
 */
#pragma once

#include <QMetaType>
#include <QString>

// A company activity; every field is required.
struct EventModel
{
    Q_GADGET
    Q_PROPERTY(int status MEMBER status REQUIRED)
    Q_PROPERTY(int activityId MEMBER activityId REQUIRED)
    Q_PROPERTY(QString linkUrl MEMBER linkUrl REQUIRED)
    Q_PROPERTY(QString title MEMBER title REQUIRED)
    Q_PROPERTY(QString content MEMBER content REQUIRED)
    Q_PROPERTY(QString adPicUrl MEMBER adPicUrl REQUIRED)
public:
    int status = 0;
    int activityId = 0;
    QString linkUrl;
    QString title;
    QString content;
    QString adPicUrl;
    bool operator==(const EventModel &) const = default;
};
Q_DECLARE_METATYPE(EventModel)
