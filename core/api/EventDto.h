#pragma once

#include "core/net/TTUrlRequestModel.h"
#include "core/wire/EventListResponseModel.h"

// The company activities.
class EventDto : public TTUrlRequestModel
{
    Q_OBJECT
public:
    using TTUrlRequestModel::TTUrlRequestModel;

    // The label the events screen gives this object when it makes it; the call sets none.
    struct Tag
    {
        static inline const RequestTag loadEventList = makeTag(QStringLiteral("loadEventList"));
    };

    // A failure leaves the last list in place and keeps no error.
    void loadEventList();

    EventListResponseModel eventListResponseModel;
};
