#pragma once

#include <QByteArray>

// The device token of this installation: made once from random bytes and kept in the push
// client's own settings file (readable by the user only), apart from the application's
// settings, so it stays the same across runs. It is a secret: never log it.
class DeviceTokenStore
{
public:
    static QByteArray loadOrCreate();
};
