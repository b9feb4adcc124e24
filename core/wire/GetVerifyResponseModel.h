#pragma once

#include <QMetaType>
#include <QString>
#include "core/wire/CommParamModel.h"

// Reply to a check-code request: the envelope alone.
struct GetVerifyResponseModel
{
    Q_GADGET
    Q_PROPERTY(QString code MEMBER code REQUIRED)
    Q_PROPERTY(QString desc MEMBER desc REQUIRED)
    Q_PROPERTY(CommParamModel commParam MEMBER commParam REQUIRED)
public:
    QString code;
    QString desc;
    CommParamModel commParam;
    bool operator==(const GetVerifyResponseModel &) const = default;
};
Q_DECLARE_METATYPE(GetVerifyResponseModel)
