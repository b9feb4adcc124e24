#pragma once

#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <functional>

// A broadcast posted by name, with an optional sender object and a user-info map.
struct Notification
{
    QString name;
    QObject *object = nullptr;
    QVariantMap userInfo;
};

// Name-based broadcasts inside the process. Posting is synchronous: every observer has run
// when post returns. Observers are dropped when they are destroyed, so none is called after.
class NotificationCenter : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<void(const Notification &)>;

    static NotificationCenter *defaultCenter();

    // `handler` runs for notifications named `name` (any name when empty) from `object` (any
    // sender when null) until `observer` is removed or destroyed.
    void addObserver(QObject *observer, const QString &name, Handler handler, QObject *object = nullptr);
    void removeObserver(QObject *observer);
    void removeObserver(QObject *observer, const QString &name);
    void postNotificationName(const QString &name, QObject *object = nullptr, const QVariantMap &userInfo = {});

private:
    struct Entry
    {
        quint64 id;
        QPointer<QObject> observer;
        QString name;
        QPointer<QObject> object;
        bool filtersObject;
        Handler handler;
    };
    QList<Entry> m_entries;
    quint64 m_nextId = 1;
};
