#include "core/session/PrivateStorage.h"

#include "core/util/PrivateFiles.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace PrivateStorage {

namespace {

// The folder of a location and the shared location it lies in (the folders between belong to
// the application too: its organisation's folder).
QString makePrivate(QStandardPaths::StandardLocation location, QStandardPaths::StandardLocation shared)
{
    const QString folder = QStandardPaths::writableLocation(location);
    PrivateFiles::makeFolder(folder, QStandardPaths::writableLocation(shared));
    return folder;
}

} // namespace

void secure()
{
    const QString settingsFile = QSettings().fileName();
    const QString settingsFolder = QFileInfo(settingsFile).path();
    PrivateFiles::makeFolder(settingsFolder, QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    PrivateFiles::tightenFilesIn(settingsFolder);
    PrivateFiles::makeFile(settingsFile);
    PrivateFiles::tightenFilesIn(makePrivate(QStandardPaths::AppDataLocation, QStandardPaths::GenericDataLocation));
    // The pictures' disk cache makes folders of its own inside: they are tightened too.
    PrivateFiles::tightenTree(makePrivate(QStandardPaths::CacheLocation, QStandardPaths::GenericCacheLocation));
}

QString dataFolder()
{
    static const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return folder;
}

} // namespace PrivateStorage
