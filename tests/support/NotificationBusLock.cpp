#include "NotificationBusLock.h"

#include <QDir>
#include <QLockFile>

#include <memory>

namespace {
std::unique_ptr<QLockFile> held;
int holders = 0;
} // namespace

NotificationBusLock::NotificationBusLock()
{
    if (holders++ > 0)
        return;
    held = std::make_unique<QLockFile>(QDir::temp().filePath(QStringLiteral("staffride-tests-notification-bus.lock")));
    // A holder may keep it for as long as its test runs; one that died is found by its process id.
    held->setStaleLockTime(0);
    held->lock();
}

NotificationBusLock::~NotificationBusLock()
{
    if (--holders == 0)
        held.reset();
}
