#include "platform/map/MapManager.h"

#include "platform/map/MapGeneralDelegate.h"
#include "platform/ui/MainQueue.h"

#include <algorithm>

namespace {
bool started = false;

bool isAsciiLetterOrDigit(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
           || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}
} // namespace

bool MapManager::start(const QString &accessKey, MapGeneralDelegate *delegate)
{
    if (accessKey.size() != 24 || !std::all_of(accessKey.begin(), accessKey.end(), isAsciiLetterOrDigit))
        return false;
    // The dataset loads when a map, a search or a geocoder first needs it, not here: the launch
    // shows none of them before its first window.
    started = true;
    if (delegate) {
        MainQueue::async(this, [delegate] {
            delegate->onGetNetworkState(kNetworkReached);
            delegate->onGetPermissionState(kKeyAccepted);
        });
    }
    return true;
}

bool MapManager::isStarted()
{
    return started;
}

QPixmap MapManager::bundleImage(const QString &path)
{
    QPixmap pixmap(path);
    if (!pixmap.isNull() && path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
        pixmap.setDevicePixelRatio(2.0);
    return pixmap;
}
