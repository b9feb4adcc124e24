#pragma once

#include <QMetaType>
#include <QString>
#include "core/wire/CommParamModel.h"

// The payload of the reply below; it carries nothing the client reads.
struct FeedbackUserInfoRetDataModel
{
    Q_GADGET
public:
    bool operator==(const FeedbackUserInfoRetDataModel &) const = default;
};
Q_DECLARE_METATYPE(FeedbackUserInfoRetDataModel)

// Reply to a feedback or complaint.
struct FeedbackUserInfoResponseModel
{
    Q_GADGET
    Q_PROPERTY(QString code MEMBER code REQUIRED)
    Q_PROPERTY(QString desc MEMBER desc REQUIRED)
    Q_PROPERTY(CommParamModel commParam MEMBER commParam REQUIRED)
    Q_PROPERTY(FeedbackUserInfoRetDataModel retData MEMBER retData)
public:
    QString code;
    QString desc;
    CommParamModel commParam;
    FeedbackUserInfoRetDataModel retData;
    bool operator==(const FeedbackUserInfoResponseModel &) const = default;
};
Q_DECLARE_METATYPE(FeedbackUserInfoResponseModel)
