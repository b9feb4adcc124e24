/*
 * Rejects a request without a keyword or city, hands out an id at once, runs the search later, and
 * reports to whatever delegate is set at that time; option is captured by copy.
 */
#include "platform/map/PoiSearch.h"

#include "platform/map/PlaceFinder.h"

SearchRequestId PoiSearch::poiSearchInCity(const CitySearchOption &option)
{
    if (option.keyword.trimmed().isEmpty() || option.city.trimmed().isEmpty())
        return 0;
    const SearchRequestId id = nextRequestId();
    deliverLater([this, id, option] {
        PoiResult result;
        const SearchErrorCode error =
            PlaceFinder(dataset()).search(option.city, option.keyword, option.pageIndex, option.pageCapacity, &result);
        result.requestId = id;
        if (m_delegate)
            m_delegate->onGetPoiResult(this, result, error);
    });
    return id;
}
