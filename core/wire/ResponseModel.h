#pragma once

#include "core/wire/CommParamModel.h"

#include <QMetaType>
#include <QString>

// The envelope every reply shares: the result code, its text and the common fields echoed
// back. Each reply class inherits it and adds its own payload.
struct ResponseModel
{
    Q_GADGET
    Q_PROPERTY(QString code MEMBER code REQUIRED)
    Q_PROPERTY(QString desc MEMBER desc REQUIRED)
    Q_PROPERTY(CommParamModel commParam MEMBER commParam REQUIRED)
public:
    QString code;
    QString desc;
    CommParamModel commParam;
    bool operator==(const ResponseModel &) const = default;
};
Q_DECLARE_METATYPE(ResponseModel)
