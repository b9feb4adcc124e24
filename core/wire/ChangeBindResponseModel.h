#pragma once

#include <QMetaType>
#include <QString>
#include "core/wire/CommParamModel.h"

// The payload of the reply below; it carries nothing the client reads.
struct ChangeBindRetDataModel
{
    Q_GADGET
public:
    bool operator==(const ChangeBindRetDataModel &) const = default;
};
Q_DECLARE_METATYPE(ChangeBindRetDataModel)

// Reply to the password change and phone binding.
struct ChangeBindResponseModel
{
    Q_GADGET
    Q_PROPERTY(QString code MEMBER code REQUIRED)
    Q_PROPERTY(QString desc MEMBER desc REQUIRED)
    Q_PROPERTY(CommParamModel commParam MEMBER commParam REQUIRED)
    Q_PROPERTY(ChangeBindRetDataModel retData MEMBER retData)
public:
    QString code;
    QString desc;
    CommParamModel commParam;
    ChangeBindRetDataModel retData;
    bool operator==(const ChangeBindResponseModel &) const = default;
};
Q_DECLARE_METATYPE(ChangeBindResponseModel)
