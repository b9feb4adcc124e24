#pragma once

#include <QList>
#include <QMetaObject>
#include <QString>

// Looks at a store's file before the store is opened on it. A file the store could not keep
// records in would fail every later save while the application went on as if nothing were
// wrong: one that cannot be opened as a database, fails SQLite's quick check, holds a record's
// table in another shape than the store makes it (StoreShape), or cannot be written. Such a file
// is set aside instead, renamed with the time and kept for a person to look at, so that the
// store starts afresh. A file that is only busy (another process holds it) is left alone.
namespace StoreFileCheck {

// The name the unusable file now has, or empty when there was nothing to set aside. Logs one
// line when it sets a file aside, or when it cannot.
QString setAsideIfUnusable(const QString &path, const QList<const QMetaObject *> &recordClasses);

} // namespace StoreFileCheck
