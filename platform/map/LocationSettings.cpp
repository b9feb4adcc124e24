/*
 * Parses the text forms of the location settings: a "latitude,longitude" pair into a validated
 * coordinate, and an on/off word of which only four values switch the services off.
 */
#include "platform/map/LocationSettings.h"

#include <QStringList>

bool LocationSettings::parsePosition(const QString &text, QGeoCoordinate *position)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 2)
        return false;
    bool latOk = false, lngOk = false;
    const QGeoCoordinate c(parts[0].trimmed().toDouble(&latOk), parts[1].trimmed().toDouble(&lngOk));
    // For example, "91,0" parses as numbers but is not a valid coordinate, so the result is false
    // and *position is left untouched.
    if (!latOk || !lngOk || !c.isValid())
        return false;
    *position = c;
    return true;
}

bool LocationSettings::parseEnabled(const QString &text)
{
    // Case and surrounding spaces are ignored, so " OFF " switches the services off; empty text
    // leaves them on.
    const QString t = text.trimmed().toLower();
    return !(t == QLatin1String("off") || t == QLatin1String("0") || t == QLatin1String("false")
             || t == QLatin1String("no"));
}
