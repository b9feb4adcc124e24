#pragma once

#include "platform/map/GeoCodeSearch.h"
#include "platform/map/LocationService.h"

#include <QObject>
#include <QPointer>

class ReverseGeoCodeAnswer;

// The process-wide location service: one fix of the user's position on request, kept in the
// session cache with the address found for it, and any coordinate turned into an address.
// Everything that happens is told synchronously, from the map service's callbacks, by a signal
// (connect to these) and by the same event broadcast by name on the default notification
// centre, for listeners keyed by name:
//   locationWillUpdate   NOTIFICATION_LOCATION_WILLUPDATE  locating is about to start
//   locationUpdated      NOTIFICATION_LOCATION_UPDATED     a fix is in UserInfoCache::
//                                                          currentLocation (its address has
//                                                          been asked for, and comes later)
//   locationUpdateError  NOTIFICATION_LOCATION_UPDATERROR  locating failed; a later fix is
//                                                          still taken
//   addressUpdated       NOTIFICATION_ADDRESS_UPDATED      an address answer is in UserInfoCache::
//                                                          address; the notification's object
//                                                          is the ReverseGeoCodeAnswer
//   addressUpdateError   NOTIFICATION_ADDRESS_UPDATEERROR  an address request could not be
//                                                          sent, or failed
// Every successful answer, whoever asked, replaces the cached address.
class BaiduMapUtil : public QObject, public LocationServiceDelegate, public GeoCodeSearchDelegate
{
    Q_OBJECT
public:
    static inline const QString kLocationWillUpdate = QStringLiteral("NOTIFICATION_LOCATION_WILLUPDATE");
    static inline const QString kLocationUpdated = QStringLiteral("NOTIFICATION_LOCATION_UPDATED");
    static inline const QString kLocationUpdateError = QStringLiteral("NOTIFICATION_LOCATION_UPDATERROR");
    static inline const QString kAddressUpdated = QStringLiteral("NOTIFICATION_ADDRESS_UPDATED");
    static inline const QString kAddressUpdateError = QStringLiteral("NOTIFICATION_ADDRESS_UPDATEERROR");

    static BaiduMapUtil *shareInstance();

    LocationService *locationService() const { return m_locationService; }
    GeoCodeSearch *geoCodesearch() const { return m_geoCodesearch; }

    // One fix; nothing at all when location services are switched off.
    void startLocationUpdate();
    // The address of a coordinate, announced by one of the two address notifications.
    void startGeoCodeSearchWithCoordinate(const QGeoCoordinate &coordinate);

    // --- map service callbacks ---
    void willStartLocatingUser() override;
    void didUpdateUserLocation(const UserLocation &userLocation) override;
    void didFailToLocateUserWithError(const QString &error) override;
    void didStopLocatingUser() override {}
    void didUpdateUserHeading(const UserLocation &) override {}
    void onGetReverseGeoCodeResult(GeoCodeSearch *searcher, const ReverseGeoCodeResult &result,
                                   SearchErrorCode error) override;

signals:
    void locationWillUpdate();
    void locationUpdated();
    void locationUpdateError();
    void addressUpdated(const ReverseGeoCodeResult &answer);
    void addressUpdateError();

private:
    BaiduMapUtil();
    void broadcastByName();

    LocationService *m_locationService;
    GeoCodeSearch *m_geoCodesearch;
    QPointer<ReverseGeoCodeAnswer> m_lastAnswer;
};
