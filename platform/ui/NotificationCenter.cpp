/*
 * Keeps a flat list of observer entries, each with its own id, and calls the matching handlers
 * synchronously when a name is posted.
 */
#include "platform/ui/NotificationCenter.h"

NotificationCenter *NotificationCenter::defaultCenter()
{
    static NotificationCenter center;
    return &center;
}

void NotificationCenter::addObserver(QObject *observer, const QString &name, Handler handler, QObject *object)
{
    const bool known = std::any_of(m_entries.cbegin(), m_entries.cend(),
                                   [observer](const Entry &e) { return e.observer == observer; });
    // The destroyed connection is made once per observer, and it removes all of that observer's
    // entries together.
    if (!known)
        connect(observer, &QObject::destroyed, this, [this, observer] { removeObserver(observer); });
    m_entries.append(Entry{m_nextId++, observer, name, object, object != nullptr, std::move(handler)});
}

void NotificationCenter::removeObserver(QObject *observer)
{
    // Entries whose observer is already gone are purged as well.
    m_entries.removeIf([observer](const Entry &e) { return e.observer == observer || e.observer.isNull(); });
}

void NotificationCenter::removeObserver(QObject *observer, const QString &name)
{
    m_entries.removeIf([observer, &name](const Entry &e) { return e.observer == observer && e.name == name; });
}

void NotificationCenter::postNotificationName(const QString &name, QObject *object, const QVariantMap &userInfo)
{
    const Notification notification{name, object, userInfo};
    // Walk a snapshot; an observer removed by an earlier handler is skipped.
    const QList<Entry> snapshot = m_entries;
    for (const Entry &entry : snapshot) {
        // An entry with an empty name matches every name.
        if (!entry.name.isEmpty() && entry.name != name)
            continue;
        // A sender given when observing must still exist and be the poster; once destroyed, it
        // matches nothing.
        if (entry.filtersObject && (entry.object.isNull() || entry.object != object))
            continue;
        // The id check skips an entry that an earlier handler in this post removed.
        const bool stillThere =
            std::any_of(m_entries.cbegin(), m_entries.cend(), [&entry](const Entry &e) { return e.id == entry.id; });
        if (stillThere && entry.observer)
            entry.handler(notification);
    }
}
