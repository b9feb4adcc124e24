/*
 * Keeps every entry as one QVariantList under kKey in the default QSettings. Each call reads the
 * whole list fresh, and each change rewrites it whole. Staff members are told apart only by
 * comparing the staffNo string.
 */
#include "shell/personal/SalaryCache.h"

#include <QSettings>

namespace SalaryCache {

namespace {

void write(const QList<Entry> &entries)
{
    QVariantList list;
    for (const Entry &entry : entries)
        list.append(entry);
    QSettings settings;
    settings.setValue(kKey, list);
    // The write is flushed at once instead of when the settings object goes away.
    settings.sync();
}

bool belongsTo(const Entry &entry, const QString &staffNo)
{
    // An entry without staffNo matches nobody, not even an empty staffNo.
    return entry.contains(QStringLiteral("staffNo")) && entry.value(QStringLiteral("staffNo")).toString() == staffNo;
}

} // namespace

QList<Entry> all()
{
    QList<Entry> entries;
    for (const QVariant &value : QSettings().value(kKey).toList()) {
        // Items that are not maps are dropped here, so they also vanish on the next write, since
        // every write starts from all().
        if (value.canConvert<QVariantMap>())
            entries.append(value.toMap());
    }
    return entries;
}

QList<Entry> entriesOf(const QString &staffNo)
{
    QList<Entry> entries;
    for (const Entry &entry : all()) {
        if (belongsTo(entry, staffNo))
            entries.append(entry);
    }
    return entries;
}

void prepend(const Entry &entry)
{
    QList<Entry> entries = all();
    entries.prepend(entry);
    write(entries);
}

void replaceEntriesOf(const QString &staffNo, const QList<Entry> &entries)
{
    // For a cache of A1, B1, A2 and staff A given only A2, the result is A2 then B1.
    QList<Entry> merged = entries;
    for (const Entry &entry : all()) {
        if (!belongsTo(entry, staffNo))
            merged.append(entry);
    }
    write(merged);
}

} // namespace SalaryCache
