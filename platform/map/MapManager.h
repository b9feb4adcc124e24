#pragma once

#include <QObject>
#include <QPixmap>
#include <QString>

class MapGeneralDelegate;

// The map service client's entry point: started once with the application's access key (the
// map data loads on first use). Also the way to the client's resource bundle of marker images.
class MapManager : public QObject
{
    Q_OBJECT
public:
    static constexpr const char *kResourceBundleName = "mapapi.bundle";
    // The states this service reports: it is offline, so it needs no network, and a key it
    // starts with is accepted.
    static constexpr int kNetworkReached = 0;
    static constexpr int kKeyAccepted = 0;

    explicit MapManager(QObject *parent = nullptr) : QObject(parent) {}

    // Checks the key (24 letters and digits); false when the key is refused. A map without data
    // still starts: its views say that they have none. After a start, the delegate (not owned;
    // it must outlive this manager) hears the network and the permission state once each, from
    // the event loop, never inside this call.
    bool start(const QString &accessKey, MapGeneralDelegate *delegate);
    static bool isStarted();

    // The application's resource directory, where the bundle lives.
    static QString resourceDirectory() { return QStringLiteral(":"); }
    // A bundle image drawn at twice its size, shown at its size in points; null when missing.
    static QPixmap bundleImage(const QString &path);
};
