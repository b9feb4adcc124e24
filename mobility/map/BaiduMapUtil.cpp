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
        util->setParent(QCoreApplication::instance());
        return util;
    }();
    return instance;
}

BaiduMapUtil::BaiduMapUtil()
    : m_locationService(new LocationService(this)), m_geoCodesearch(new GeoCodeSearch(this))
{
    m_locationService->setDelegate(this);
    m_geoCodesearch->setDelegate(this);
}

void BaiduMapUtil::startLocationUpdate()
{
    if (!LocationService::locationServicesEnabled())
        return;
    m_locationService->startUserLocationService();
}

void BaiduMapUtil::startGeoCodeSearchWithCoordinate(const QGeoCoordinate &coordinate)
{
    const SearchRequestId sent = m_geoCodesearch->reverseGeoCode(ReverseGeoCodeOption{coordinate});
    if (!sent) {
        qDebug("反geo检索发送失败");
        NotificationCenter::defaultCenter()->postNotificationName(kAddressUpdateError);
        return;
    }
    qDebug("反geo检索发送成功");
}

void BaiduMapUtil::willStartLocatingUser()
{
    NotificationCenter::defaultCenter()->postNotificationName(kLocationWillUpdate);
}

void BaiduMapUtil::didUpdateUserLocation(const UserLocation &userLocation)
{
    UserInfoCache::shareApi()->setCurrentLocation(userLocation.location);
    m_locationService->stopUserLocationService();
    startGeoCodeSearchWithCoordinate(userLocation.coordinate());
    NotificationCenter::defaultCenter()->postNotificationName(kLocationUpdated);
}

void BaiduMapUtil::didFailToLocateUserWithError(const QString &error)
{
    qDebug().noquote() << "location error:" << error;
    NotificationCenter::defaultCenter()->postNotificationName(kLocationUpdateError);
}

void BaiduMapUtil::onGetReverseGeoCodeResult(GeoCodeSearch *, const ReverseGeoCodeResult &result,
                                             SearchErrorCode error)
{
    if (error != SearchErrorCode::NoError) {
        NotificationCenter::defaultCenter()->postNotificationName(kAddressUpdateError);
        return;
    }
    qDebug().noquote() << "address:" << result.address;
    UserInfoCache::shareApi()->setAddress(result.address);
    if (m_lastAnswer)
        m_lastAnswer->deleteLater();
    m_lastAnswer = new ReverseGeoCodeAnswer(result, this);
    NotificationCenter::defaultCenter()->postNotificationName(kAddressUpdated, m_lastAnswer);
}
