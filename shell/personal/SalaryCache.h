#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

// The salary statements kept on the phone under "salaryCache" in the user settings: a list of
// entries, newest first, for every staff member who has used the salary page here. An entry
// holds the strings "salaryId", "staffNo", "pushTime", "content" (still enciphered) and "isNew".
namespace SalaryCache {

using Entry = QVariantMap;

inline const QString kKey = QStringLiteral("salaryCache");

QList<Entry> all();
// The staff member's entries, in cache order.
QList<Entry> entriesOf(const QString &staffNo);
// Puts an entry at the top of the cache.
void prepend(const Entry &entry);
// The cache becomes the staff member's entries followed by everyone else's, as they were.
void replaceEntriesOf(const QString &staffNo, const QList<Entry> &entries);

} // namespace SalaryCache
