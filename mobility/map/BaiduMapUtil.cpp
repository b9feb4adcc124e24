/*
 * Runs one shared locator that takes a single fix of the user's position and then looks up its
 * address. Both the fix and the address go into the session cache. Map service callbacks come in
 * through the delegate methods and go out as signals. In the constructor each signal is also wired
 * to a notification-centre post, and address answers are wrapped in an object so they can travel
 * as the notification's object.
 */
#include "mobility/map/BaiduMapUtil.h"

#include "core/session/UserInfoCache.h"
#include "mobility/map/ReverseGeoCodeAnswer.h"
#include "platform/ui/NotificationCenter.h"

#include <QCoreApplication>
#include <QtDebug>

BaiduMapUtil *BaiduMapUtil::shareInstance()
{
    // Parented to the application, so it goes before the event loop's objects do.
    static BaiduMapUtil *instance = [] {
        auto *util = new BaiduMapUtil;
        // The application parent lets the object be destroyed with the application.
        util->setParent(QCoreApplication::instance());
        return util;
    }();
    return instance;
}

BaiduMapUtil::BaiduMapUtil() : m_locationService(new LocationService(this)), m_geoCodesearch(new GeoCodeSearch(this))
{
    // The util receives both services' callbacks itself, so no other object should set their
    // delegates.
    m_locationService->setDelegate(this);
    m_geoCodesearch->setDelegate(this);
    // These are the first connections made, and Qt calls receivers in connection order, so the
    // name broadcast runs before any other receiver.
    broadcastByName();
}

// Each signal is echoed by name on the notification centre, ahead of the signal's other
// receivers.
void BaiduMapUtil::broadcastByName()
{
    const auto post = [](const QString &name) {
        return [name] { NotificationCenter::defaultCenter()->postNotificationName(name); };
    };
    connect(this, &BaiduMapUtil::locationWillUpdate, this, post(kLocationWillUpdate));
    connect(this, &BaiduMapUtil::locationUpdated, this, post(kLocationUpdated));
    connect(this, &BaiduMapUtil::locationUpdateError, this, post(kLocationUpdateError));
    connect(this, &BaiduMapUtil::addressUpdateError, this, post(kAddressUpdateError));
    connect(this, &BaiduMapUtil::addressUpdated, this, [this](const ReverseGeoCodeResult &answer) {
        // The previous answer is freed through the event loop, so a listener still holding it
        // during this event keeps a live object. The QPointer clears itself once the answer is
        // gone.
        if (m_lastAnswer)
            m_lastAnswer->deleteLater();
        m_lastAnswer = new ReverseGeoCodeAnswer(answer, this);
        NotificationCenter::defaultCenter()->postNotificationName(kAddressUpdated, m_lastAnswer);
    });
}

void BaiduMapUtil::startLocationUpdate()
{
    // With location services off, no signal is emitted either.
    if (!LocationService::locationServicesEnabled())
        return;
    m_locationService->startUserLocationService();
}

void BaiduMapUtil::startGeoCodeSearchWithCoordinate(const QGeoCoordinate &coordinate)
{
    const SearchRequestId sent = m_geoCodesearch->reverseGeoCode(ReverseGeoCodeOption{coordinate});
    // A zero id means the request never left, which is reported like a failed answer.
    if (!sent) {
        qDebug("反geo检索发送失败");
        emit addressUpdateError();
        return;
    }
    qDebug("反geo检索发送成功");
}

void BaiduMapUtil::willStartLocatingUser()
{
    emit locationWillUpdate();
}

void BaiduMapUtil::didUpdateUserLocation(const UserLocation &userLocation)
{
    // The fix is cached before anything is announced, so listeners of locationUpdated can read it.
    UserInfoCache::shareApi()->setCurrentLocation(userLocation.location);
    // Stopping after the first fix makes each start yield one update.
    m_locationService->stopUserLocationService();
    // The address lookup is sent before locationUpdated goes out, and its answer arrives later
    // through the address signals.
    startGeoCodeSearchWithCoordinate(userLocation.coordinate());
    emit locationUpdated();
}

void BaiduMapUtil::didFailToLocateUserWithError(const QString &error)
{
    qDebug().noquote() << "location error:" << error;
    emit locationUpdateError();
}

void BaiduMapUtil::onGetReverseGeoCodeResult(GeoCodeSearch *, const ReverseGeoCodeResult &result, SearchErrorCode error)
{
    if (error != SearchErrorCode::NoError) {
        emit addressUpdateError();
        return;
    }
    qDebug().noquote() << "address:" << result.address;
    // The address is cached before the signal, and any successful answer overwrites it.
    UserInfoCache::shareApi()->setAddress(result.address);
    emit addressUpdated(result);
}
