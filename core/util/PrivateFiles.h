#pragma once

#include <QFileDevice>
#include <QString>

// What the application keeps on this computer is its user's alone: its folders are made 0700
// and its files 0600, whatever the umask, so that another local account cannot read the
// profile, the messages or the enciphered salary statements.
namespace PrivateFiles {

inline constexpr QFileDevice::Permissions kFolderMode =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
inline constexpr QFileDevice::Permissions kFileMode = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Makes the folder with any missing parents, and gives it, and every folder between `below`
// (not included) and it, the folder mode. False when the folder cannot be made.
bool makeFolder(const QString &path, const QString &below = {});
// Makes an empty file with the file mode when there is none; gives one that is there the file
// mode. False when neither can be done.
bool makeFile(const QString &path);
// Gives every file directly inside the folder the file mode (subfolders are left as they are).
void tightenFilesIn(const QString &folder);
// Gives every folder below the folder the folder mode and every file in them the file mode, all
// the way down (links are left alone, and not followed).
void tightenTree(const QString &folder);

} // namespace PrivateFiles
