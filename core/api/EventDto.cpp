/*
 * Posts the activity list request with only the common fields, keeping no transport error.
 */
#include "core/api/EventDto.h"

#include "core/api/ApiConstants.h"
#include "core/api/DtoRequest.h"

void EventDto::loadEventList()
{
    DtoRequest::post(this, ApiConstants::Path::activityList, AppUtil::getCommonParam(), &eventListResponseModel,
                     nullptr);
}
