#pragma once

#include "core/net/TTUrlRequestModel.h"
#include "core/wire/EventListResponseModel.h"

// The company activities.
class EventDto : public TTUrlRequestModel
{
    Q_OBJECT
public:
    using TTUrlRequestModel::TTUrlRequestModel;

    // Sets no label; a failure leaves the last list in place and keeps no error.
    void loadEventList();

    EventListResponseModel eventListResponseModel;
};
