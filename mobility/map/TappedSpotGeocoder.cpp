/*
 * Sends reverse geocode requests and reports each answer with the side it was asked for.
 * createGeoCodeSearch must run before setAddress, which has no searcher until then.
 */
#include "mobility/map/TappedSpotGeocoder.h"

#include <QtDebug>

void TappedSpotGeocoder::createGeoCodeSearch()
{
    m_geocodesearch = new GeoCodeSearch(this);
    m_geocodesearch->setDelegate(this);
}

void TappedSpotGeocoder::setAddress(const QGeoCoordinate &coordinate, bool forStart)
{
    const SearchRequestId sent = m_geocodesearch->reverseGeoCode(ReverseGeoCodeOption{coordinate});
    // A zero request id means the request was not sent.
    if (!sent) {
        qDebug("反geo检索发送失败");
        return;
    }
    qDebug("反geo检索发送成功");
    // The answer fills the side whose button asked, whatever is pressed meanwhile.
    m_geocodeRequests.insert(sent, forStart);
}

void TappedSpotGeocoder::onGetReverseGeoCodeResult(GeoCodeSearch *, const ReverseGeoCodeResult &result,
                                                   SearchErrorCode error)
{
    // Answers to unknown ids, or ones already answered, are dropped; erasing keeps each request to
    // a single answer.
    const auto it = m_geocodeRequests.constFind(result.requestId);
    if (it == m_geocodeRequests.constEnd())
        return;
    const bool start = it.value();
    m_geocodeRequests.erase(it);
    emit answered(start, result, error == SearchErrorCode::NoError);
}
