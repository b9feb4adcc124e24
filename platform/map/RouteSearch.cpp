/*
 * Rejects a plan with an invalid end, then plans later and delivers the result with its id; routes
 * stays empty when planning fails, so the delegate gets the error code with no route.
 */
#include "platform/map/RouteSearch.h"

#include "platform/map/DrivingRoutePlanner.h"

SearchRequestId RouteSearch::drivingSearch(const DrivingRoutePlanOption &option)
{
    if (!option.from.pt.isValid() || !option.to.pt.isValid())
        return 0;
    const SearchRequestId id = nextRequestId();
    deliverLater([this, id, option] {
        DrivingRouteResult result;
        result.requestId = id;
        DrivingRouteLine line;
        const SearchErrorCode error = DrivingRoutePlanner(dataset()).plan(option.from.pt, option.to.pt, &line);
        if (error == SearchErrorCode::NoError)
            result.routes.append(line);
        if (m_delegate)
            m_delegate->onGetDrivingRouteResult(this, result, error);
    });
    return id;
}
