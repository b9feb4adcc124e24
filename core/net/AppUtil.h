#pragma once

#include "core/net/FormFields.h"

// The eight fields every call to the server carries besides its own.
namespace AppUtil {

// A fresh set for each request: sign, transmissionId (device id + local time to the
// millisecond), deviceId (first 8 characters), auth, loginUserId, ct, cos and net.
FormFields getCommonParam();

} // namespace AppUtil
