#pragma once

#include "platform/map/GeoCodeSearch.h"

#include <QHash>
#include <QObject>

// The place-selection view's own reverse geocoder: turns a spot tapped on its map into an
// address, for the start or for the end, whatever is asked meanwhile.
class TappedSpotGeocoder : public QObject, public GeoCodeSearchDelegate
{
    Q_OBJECT
public:
    using QObject::QObject;

    void createGeoCodeSearch();
    GeoCodeSearch *geocodesearch() const { return m_geocodesearch; }

    // A request not sent is only logged: no answer follows.
    void setAddress(const QGeoCoordinate &coordinate, bool forStart);

    void onGetReverseGeoCodeResult(GeoCodeSearch *searcher, const ReverseGeoCodeResult &result,
                                   SearchErrorCode error) override;

signals:
    // The answer to one of this object's requests; `found` false when it carries an error.
    void answered(bool forStart, const ReverseGeoCodeResult &result, bool found);

private:
    GeoCodeSearch *m_geocodesearch = nullptr;
    // Each answer is matched to the request that asked for it.
    QHash<SearchRequestId, bool> m_geocodeRequests; // request -> fills the start place
};
