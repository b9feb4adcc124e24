#pragma once

#include "platform/map/MapSearch.h"

class RouteSearch;

class RouteSearchDelegate
{
public:
    virtual ~RouteSearchDelegate() = default;
    virtual void onGetDrivingRouteResult(RouteSearch *searcher, const DrivingRouteResult &result,
                                         SearchErrorCode error) = 0;
};

struct PlanNode
{
    QGeoCoordinate pt;
    QString name;
};

struct DrivingRoutePlanOption
{
    PlanNode from;
    PlanNode to;
};

// Driving routes: one plan, the shortest by road length.
class RouteSearch : public MapSearch
{
    Q_OBJECT
public:
    using MapSearch::MapSearch;

    void setDelegate(RouteSearchDelegate *delegate) { m_delegate = delegate; }

    // The request's id, or 0 when it was not sent (an end without a valid coordinate).
    SearchRequestId drivingSearch(const DrivingRoutePlanOption &option);

private:
    RouteSearchDelegate *m_delegate = nullptr;
};
