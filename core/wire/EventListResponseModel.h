/*
 * Describes the activity list reply. Unlike the carpool and order pages, every payload field is
 * REQUIRED, so a missing max, timeline or activityList rejects the whole reply.
 */
#pragma once

#include "core/wire/EventModel.h"
#include "core/wire/ResponseModel.h"
#include <QList>
#include <QMetaType>
#include <QString>

// The payload of the reply below.
struct EventListRetDataModel
{
    Q_GADGET
    Q_PROPERTY(int max MEMBER max REQUIRED)
    Q_PROPERTY(QString timeline MEMBER timeline REQUIRED)
    Q_PROPERTY(QList<EventModel> activityList MEMBER activityList REQUIRED)
public:
    // Must be a whole JSON number that int can hold: 2.5, 3e9 or the string "20" rejects the
    // reply. The 0 is only the value before filling.
    int max = 0;
    QString timeline;
    QList<EventModel> activityList;
    bool operator==(const EventListRetDataModel &) const = default;
};
Q_DECLARE_METATYPE(EventListRetDataModel)

// The company activities.
struct EventListResponseModel : public ResponseModel
{
    Q_GADGET
    Q_PROPERTY(EventListRetDataModel retData MEMBER retData REQUIRED)
public:
    EventListRetDataModel retData;
    bool operator==(const EventListResponseModel &) const = default;
};
Q_DECLARE_METATYPE(EventListResponseModel)
