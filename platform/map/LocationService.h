#pragma once

#include "platform/map/LocationSettings.h"
#include "platform/map/UserLocation.h"

#include <QGeoPositionInfoSource>
#include <QObject>
#include <QPointer>

#include <functional>

class LocationServiceDelegate
{
public:
    virtual ~LocationServiceDelegate() = default;
    virtual void willStartLocatingUser() {}
    virtual void didUpdateUserLocation(const UserLocation &) {}
    virtual void didFailToLocateUserWithError(const QString &) {}
    virtual void didStopLocatingUser() {}
    virtual void didUpdateUserHeading(const UserLocation &) {}
};

// The user's location on demand. Starting it reports that locating begins, then fixes from
// its position source until it is stopped, or a failure (after which it keeps listening).
// Callbacks arrive from the event loop on the main thread, never inside start or stop.
class LocationService : public QObject
{
    Q_OBJECT
public:
    using SourceFactory = std::function<QGeoPositionInfoSource *(QObject *parent, QString *error)>;

    explicit LocationService(QObject *parent = nullptr);
    ~LocationService() override;

    // The platform's settings, shared by every instance (the system-wide switch included).
    static void setSettings(const LocationSettings &settings);
    static LocationSettings settings();
    static bool locationServicesEnabled() { return settings().servicesEnabled; }
    // Replaces where positions come from (tests hand in a source of their own); empty restores
    // the settings' fixed position or NMEA log.
    static void setSourceFactory(SourceFactory factory);

    void setDelegate(LocationServiceDelegate *delegate) { m_delegate = delegate; }

    void startUserLocationService();
    void stopUserLocationService();
    bool isLocating() const { return m_source != nullptr; }

private:
    void positionUpdated(const QGeoPositionInfo &info);
    void failed(const QString &message);

    LocationServiceDelegate *m_delegate = nullptr;
    QPointer<QGeoPositionInfoSource> m_source;
};
