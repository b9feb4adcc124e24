#pragma once

#include <QString>

// The application's own places on this computer: the settings file (the session cache and the
// salary cache), the data folder (the message store) and the cache folder (pictures). Made
// private at start, before anything is read or written there (see PrivateFiles).
namespace PrivateStorage {

// Makes the three folders 0700, from the desktop's shared location down, the files already in
// the settings and data folders 0600, and everything already in the cache folder 0700 (folders)
// and 0600 (files); creates the settings file 0600 when missing so that every later save keeps
// that mode.
void secure();

// The data folder ("Documents"), found once and kept; secure() makes it.
QString dataFolder();

} // namespace PrivateStorage
