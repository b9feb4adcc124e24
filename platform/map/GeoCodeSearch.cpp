/*
 * Answers reverse-geocoding requests asynchronously. Each valid coordinate gets a fresh id, and
 * the lookup against the map dataset runs later. Its result is tagged with that id and handed to
 * the delegate.
 */
#include "platform/map/GeoCodeSearch.h"

#include "platform/map/ReverseGeocoder.h"

SearchRequestId GeoCodeSearch::reverseGeoCode(const ReverseGeoCodeOption &option)
{
    if (!option.reverseGeoPoint.isValid())
        return 0;
    const SearchRequestId id = nextRequestId();
    const QGeoCoordinate point = option.reverseGeoPoint;
    deliverLater([this, id, point] {
        ReverseGeoCodeResult result;
        // The id is set after the lookup, so it overrides anything the geocoder writes there.
        const SearchErrorCode error = ReverseGeocoder(dataset()).reverseGeocode(point, &result);
        result.requestId = id;
        if (m_delegate)
            m_delegate->onGetReverseGeoCodeResult(this, result, error);
    });
    return id;
}
