#pragma once

#include <QMetaObject>
#include <QString>

#include <optional>

struct sqlite3;

// Whether a database holds a record class's table as the store makes it. The store makes a
// table only when it is missing and never alters one, so a table of another shape (other
// columns, a NOT NULL column, a view by that name) would refuse every save.
namespace StoreShape {

// What is wrong with the class's table in the database, in one line; nothing when the table is
// the store's own or missing (the store makes it). `status` is SQLite's status when the
// database could not be read (then nothing is returned).
std::optional<QString> mismatch(sqlite3 *database, const QMetaObject &recordClass, int *status);

} // namespace StoreShape
