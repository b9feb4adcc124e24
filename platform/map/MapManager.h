#pragma once

#include <QPixmap>
#include <QString>

// The map service client's entry point: started once with the application's access key (the
// map data loads on first use). Also the way to the client's resource bundle of marker images.
class MapManager
{
public:
    static constexpr const char *kResourceBundleName = "mapapi.bundle";

    // Checks the key (24 letters and digits); false when the key is refused. A map without data
    // still starts: its views say that they have none.
    static bool start(const QString &accessKey);
    static bool isStarted();

    // The application's resource directory, where the bundle lives.
    static QString resourceDirectory() { return QStringLiteral(":"); }
    // A bundle image drawn at twice its size, shown at its size in points; null when missing.
    static QPixmap bundleImage(const QString &path);
};
