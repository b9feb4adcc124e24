#include "core/util/PrivateFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace PrivateFiles {

bool makeFolder(const QString &path, const QString &below)
{
    if (!QDir().mkpath(path))
        return false;
    const QString top = below.isEmpty() ? QString() : QDir::cleanPath(below) + QLatin1Char('/');
    QString folder = QDir::cleanPath(path);
    bool tightened = QFile::setPermissions(folder, kFolderMode);
    while (!top.isEmpty()) {
        folder = QFileInfo(folder).path();
        if (!(folder + QLatin1Char('/')).startsWith(top) || folder + QLatin1Char('/') == top)
            break;
        tightened = QFile::setPermissions(folder, kFolderMode) && tightened;
    }
    return tightened;
}

bool makeFile(const QString &path)
{
    QFile file(path);
    // Made with the mode from the start, so there is no moment in which others may open it.
    if (!file.exists() && !file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kFileMode))
        return false;
    file.close();
    // Also when it was just made: a umask may have taken bits the file needs.
    return file.setPermissions(kFileMode);
}

void tightenFilesIn(const QString &folder)
{
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo &file : files) {
        if (!file.isSymLink())
            QFile::setPermissions(file.filePath(), kFileMode);
    }
}

void tightenTree(const QString &folder)
{
    QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QFileInfo entry = entries.nextFileInfo();
        if (!entry.isSymLink())
            QFile::setPermissions(entry.filePath(), entry.isDir() ? kFolderMode : kFileMode);
    }
}

} // namespace PrivateFiles
