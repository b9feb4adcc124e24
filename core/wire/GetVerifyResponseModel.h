#pragma once

#include <QMetaType>
#include <QString>
#include "core/wire/ResponseModel.h"

// Reply to a check-code request: the envelope alone.
struct GetVerifyResponseModel : public ResponseModel
{
    Q_GADGET
public:
    bool operator==(const GetVerifyResponseModel &) const = default;
};
Q_DECLARE_METATYPE(GetVerifyResponseModel)
