#pragma once

#include <QByteArray>

// The device token of this run: made once from random bytes and kept in memory only. It is a
// secret (whoever holds it reads this device's notifications), so it is never logged nor
// written anywhere; the application registers it with its alias again on every run.
class DeviceTokenStore
{
public:
    static QByteArray loadOrCreate();
};
