#pragma once

// Told when the user declines the optional update.
class AppUpdateUtilDelegate
{
public:
    virtual ~AppUpdateUtilDelegate() = default;
    virtual void didTapCancel() = 0;
};
