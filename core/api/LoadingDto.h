#pragma once

#include "core/net/TTUrlRequestModel.h"
#include "core/wire/UpgradeResponseModel.h"

// The version check at launch and on the about page.
class LoadingDto : public TTUrlRequestModel
{
    Q_OBJECT
public:
    using TTUrlRequestModel::TTUrlRequestModel;

    // Sends the client type alone, without the common fields, and sets no label.
    void checkVersion();

    UpgradeResponseModel upgradeResponseModel;
    TTError lastError;
};
