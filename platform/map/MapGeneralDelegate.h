#pragma once

// What the map service tells the application about itself after it has started, once each:
// whether it reached what it needs (network state) and whether it accepted the access key
// (permission state). 0 means all is well; any other value is the service's error code.
class MapGeneralDelegate
{
public:
    virtual ~MapGeneralDelegate() = default;
    virtual void onGetNetworkState(int) {}
    virtual void onGetPermissionState(int) {}
};
