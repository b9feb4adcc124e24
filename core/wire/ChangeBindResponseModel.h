#pragma once

#include "core/wire/ResponseModel.h"
#include <QMetaType>
#include <QString>

// The payload of the reply below; it carries nothing the client reads.
struct ChangeBindRetDataModel
{
    Q_GADGET
public:
    bool operator==(const ChangeBindRetDataModel &) const = default;
};
Q_DECLARE_METATYPE(ChangeBindRetDataModel)

// Reply to the password change and phone binding.
struct ChangeBindResponseModel : public ResponseModel
{
    Q_GADGET
    Q_PROPERTY(ChangeBindRetDataModel retData MEMBER retData)
public:
    ChangeBindRetDataModel retData;
    bool operator==(const ChangeBindResponseModel &) const = default;
};
Q_DECLARE_METATYPE(ChangeBindResponseModel)
