#pragma once

#include "core/wire/ResponseModel.h"
#include <QMetaType>
#include <QString>

// Reply to a check-code request: the envelope alone.
struct GetVerifyResponseModel : public ResponseModel
{
    Q_GADGET
public:
    bool operator==(const GetVerifyResponseModel &) const = default;
};
Q_DECLARE_METATYPE(GetVerifyResponseModel)
