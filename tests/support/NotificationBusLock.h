#pragma once

// Every test program that runs at once shares one session bus, and the desktop's notification
// service has one well-known name on it. A test that owns that name (a fake service) or needs it
// unowned holds this lock for as long as it depends on who owns the name, so that a banner of one
// program never reaches another program's fake. Held by several objects of one program, it is
// taken once.
class NotificationBusLock
{
public:
    // Waits until no other test program holds it.
    NotificationBusLock();
    ~NotificationBusLock();

    NotificationBusLock(const NotificationBusLock &) = delete;
    NotificationBusLock &operator=(const NotificationBusLock &) = delete;
};
