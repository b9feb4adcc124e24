#pragma once

#include <QString>

// Looks at a store's file before the store is opened on it. A file that cannot be opened as a
// database, or that fails SQLite's quick check, would fail (or half-fail) every later save: it
// is set aside instead, renamed with the time and kept for a person to look at, so that the
// store starts afresh. A file that is only busy (another process holds it) is left alone.
namespace StoreFileCheck {

// The name the damaged file now has, or empty when there was nothing to set aside. Logs one
// line when it sets a file aside, or when it cannot.
QString setAsideIfDamaged(const QString &path);

} // namespace StoreFileCheck
