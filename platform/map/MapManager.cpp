#include "platform/map/MapManager.h"

#include "platform/map/MapDataset.h"

#include <QRegularExpression>

namespace {
bool started = false;
}

bool MapManager::start(const QString &accessKey)
{
    static const QRegularExpression keyShape(QStringLiteral("^[A-Za-z0-9]{24}$"));
    if (!keyShape.match(accessKey).hasMatch())
        return false;
    MapDataset::shared();
    started = true;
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
