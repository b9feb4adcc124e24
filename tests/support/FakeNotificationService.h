#pragma once

#include "NotificationBusLock.h"

#include <QDBusConnection>
#include <QObject>
#include <QStringList>

// The desktop's notification service (org.freedesktop.Notifications) on the session bus, on a
// connection of its own, for as long as it lives: it records each banner asked for, and lets a
// test activate or close one as the user would. It holds the notification bus lock while it lives.
class FakeNotificationService : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Banner
    {
        uint id;
        QString appName;
        QString appIcon;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
    };

    FakeNotificationService();
    ~FakeNotificationService() override;

    // False when there is no session bus or the name is taken.
    bool isRegistered() const { return m_registered; }
    // Waits until no one holds the service's name: the bus frees the name of a test that has
    // just ended only once it has seen that process go. The caller holds a NotificationBusLock.
    static bool waitUntilAbsent();
    const QList<Banner> &banners() const { return m_banners; }

    void activate(uint id, const QString &actionKey = QStringLiteral("default"));
    void close(uint id);

public slots:
    uint Notify(const QString &appName, uint replacesId, const QString &appIcon, const QString &summary,
                const QString &body, const QStringList &actions, const QVariantMap &hints, int expireTimeout);
    QStringList GetCapabilities();

private:
    void emitSignal(const QString &name, const QVariantList &arguments);

    NotificationBusLock m_busLock;
    QDBusConnection m_connection;
    bool m_registered = false;
    QList<Banner> m_banners;
    uint m_nextId = 1;
};
