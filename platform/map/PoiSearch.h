#pragma once

#include "platform/map/MapSearch.h"

class PoiSearch;

class PoiSearchDelegate
{
public:
    virtual ~PoiSearchDelegate() = default;
    virtual void onGetPoiResult(PoiSearch *searcher, const PoiResult &result, SearchErrorCode error) = 0;
};

struct CitySearchOption
{
    QString city;
    QString keyword;
    int pageIndex = 0;
    int pageCapacity = 10;
};

// Keyword place search within a city, one page per request.
class PoiSearch : public MapSearch
{
    Q_OBJECT
public:
    using MapSearch::MapSearch;

    void setDelegate(PoiSearchDelegate *delegate) { m_delegate = delegate; }

    // The request's id, or 0 when it was not sent (no keyword or no city).
    SearchRequestId poiSearchInCity(const CitySearchOption &option);

private:
    PoiSearchDelegate *m_delegate = nullptr;
};
