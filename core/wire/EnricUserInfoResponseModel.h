/*
 * Describes the reply to the profile update: the shared envelope and a payload holding the user
 * record. Neither retData nor mcUser is required, so a reply that omits either, or sends something
 * other than an object there, still reads with an empty user.
 */
#pragma once

#include "core/wire/McUserModel.h"
#include "core/wire/ResponseModel.h"
#include <QMetaType>
#include <QString>

// The payload of the reply below.
struct EnricUserInfoRetDataModel
{
    Q_GADGET
    Q_PROPERTY(McUserModel mcUser MEMBER mcUser)
public:
    McUserModel mcUser;
    bool operator==(const EnricUserInfoRetDataModel &) const = default;
};
Q_DECLARE_METATYPE(EnricUserInfoRetDataModel)

// Reply to the profile update.
struct EnricUserInfoResponseModel : public ResponseModel
{
    Q_GADGET
    Q_PROPERTY(EnricUserInfoRetDataModel retData MEMBER retData)
public:
    EnricUserInfoRetDataModel retData;
    bool operator==(const EnricUserInfoResponseModel &) const = default;
};
Q_DECLARE_METATYPE(EnricUserInfoResponseModel)
