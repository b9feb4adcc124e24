#pragma once

#include <QGeoCoordinate>
#include <QString>

// Where the location service takes the user's position from. The desktop has no GPS: the
// position is a fixed setting, or the fixes of an NMEA log replayed by Qt Positioning.
struct LocationSettings
{
    // The system-wide switch; when off, starting the location service does nothing.
    bool servicesEnabled = true;
    // The demo company site at 张江 unless set.
    QGeoCoordinate position{31.2035, 121.5907};
    // An NMEA log to replay instead of the fixed position.
    QString nmeaLogFile;

    // "31.2035,121.5907" (latitude, longitude); false for anything else.
    static bool parsePosition(const QString &text, QGeoCoordinate *position);
    // "off", "0", "false" and "no" switch the services off; anything else leaves them on.
    static bool parseEnabled(const QString &text);
};
