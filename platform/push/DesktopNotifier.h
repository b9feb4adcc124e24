#pragma once

#include <QDBusConnection>
#include <QHash>
#include <QObject>

#include <functional>

// The desktop's notification banners (the freedesktop Notifications service on the session
// bus), standing in for the phone's: a banner with a title and a text whose activation runs
// an action. Without a notification service nothing is shown and the action never runs.
// Banners carry the application as the desktop knows its windows: its display name, and its
// desktop entry (as a hint, and as the name of its icon).
class DesktopNotifier : public QObject
{
    Q_OBJECT
public:
    static inline const QString kService = QStringLiteral("org.freedesktop.Notifications");
    static inline const QString kPath = QStringLiteral("/org/freedesktop/Notifications");

    explicit DesktopNotifier(const QDBusConnection &bus = QDBusConnection::sessionBus(), QObject *parent = nullptr);

    // `activated` runs at most once, when the user activates the banner; it is dropped when
    // the banner closes otherwise. `notShown` runs instead when no banner can be shown (no
    // session bus, no notification service, or the service refused it).
    void notify(const QString &summary, const QString &body, std::function<void()> activated,
                std::function<void()> notShown = {});

    // Banners shown and not yet closed.
    int pendingCount() const { return int(m_actions.size()); }

signals:
    // The service answered a notify call: with the banner's id, or 0 when it refused or is absent.
    void notified(uint id);

private slots:
    void onActionInvoked(uint id, const QString &actionKey);
    void onNotificationClosed(uint id, uint reason);

private:
    QDBusConnection m_bus;
    QHash<uint, std::function<void()>> m_actions;
};
