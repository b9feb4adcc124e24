#pragma once

#include "platform/map/MapSearch.h"

class GeoCodeSearch;

class GeoCodeSearchDelegate
{
public:
    virtual ~GeoCodeSearchDelegate() = default;
    virtual void onGetReverseGeoCodeResult(GeoCodeSearch *searcher, const ReverseGeoCodeResult &result,
                                           SearchErrorCode error) = 0;
};

struct ReverseGeoCodeOption
{
    QGeoCoordinate reverseGeoPoint;
};

// The reverse geocoder: coordinate to address.
class GeoCodeSearch : public MapSearch
{
    Q_OBJECT
public:
    using MapSearch::MapSearch;

    // Not owned; answers for a cleared delegate are dropped.
    void setDelegate(GeoCodeSearchDelegate *delegate) { m_delegate = delegate; }

    // The request's id, or 0 when it was not sent (an invalid coordinate). When sent, exactly
    // one answer follows, carrying the same id.
    SearchRequestId reverseGeoCode(const ReverseGeoCodeOption &option);

private:
    GeoCodeSearchDelegate *m_delegate = nullptr;
};
