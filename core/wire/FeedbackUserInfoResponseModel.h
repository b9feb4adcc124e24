#pragma once

#include "core/wire/ResponseModel.h"
#include <QMetaType>
#include <QString>

// The payload of the reply below; it carries nothing the client reads.
struct FeedbackUserInfoRetDataModel
{
    Q_GADGET
public:
    bool operator==(const FeedbackUserInfoRetDataModel &) const = default;
};
Q_DECLARE_METATYPE(FeedbackUserInfoRetDataModel)

// Reply to a feedback or complaint.
struct FeedbackUserInfoResponseModel : public ResponseModel
{
    Q_GADGET
    Q_PROPERTY(FeedbackUserInfoRetDataModel retData MEMBER retData)
public:
    FeedbackUserInfoRetDataModel retData;
    bool operator==(const FeedbackUserInfoResponseModel &) const = default;
};
Q_DECLARE_METATYPE(FeedbackUserInfoResponseModel)
