#include "platform/push/DesktopNotifier.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDebug>
#include <QGuiApplication>

namespace {
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
// The action a click on the banner's body invokes.
const QString kDefaultAction = QStringLiteral("default");
// Let the notification server choose how long the banner stays.
constexpr int kServerTimeout = -1;

// What every banner says of the application, read from the application object where start-up
// set it. The installation names the icon after the desktop entry.
QString appIcon()
{
    return QGuiApplication::desktopFileName();
}

QVariantMap hints()
{
    QVariantMap hints;
    if (!QGuiApplication::desktopFileName().isEmpty())
        hints.insert(QStringLiteral("desktop-entry"), QGuiApplication::desktopFileName());
    return hints;
}
} // namespace

DesktopNotifier::DesktopNotifier(const QDBusConnection &bus, QObject *parent) : QObject(parent), m_bus(bus)
{
    if (!m_bus.isConnected())
        return;
    m_bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                  SLOT(onActionInvoked(uint, QString)));
    m_bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                  SLOT(onNotificationClosed(uint, uint)));
}

void DesktopNotifier::notify(const QString &summary, const QString &body, std::function<void()> activated,
                             std::function<void()> notShown)
{
    if (!m_bus.isConnected()) {
        qInfo("no session bus: the notification is not shown");
        if (notShown)
            notShown();
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    call << QGuiApplication::applicationDisplayName() << uint(0) << appIcon() << summary << body
         << QStringList{kDefaultAction, QStringLiteral("查看")} << hints() << kServerTimeout;
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(
        watcher, &QDBusPendingCallWatcher::finished, this,
        [this, activated = std::move(activated), notShown = std::move(notShown)](QDBusPendingCallWatcher *finished) {
            finished->deleteLater();
            const QDBusPendingReply<uint> reply = *finished;
            if (reply.isError()) {
                // No notification service on this desktop: the banner is simply not shown.
                qInfo("desktop notification not shown: %s", qPrintable(reply.error().name()));
                emit notified(0);
                if (notShown)
                    notShown();
                return;
            }
            m_actions.insert(reply.value(), activated);
            emit notified(reply.value());
        });
}

void DesktopNotifier::onActionInvoked(uint id, const QString &actionKey)
{
    Q_UNUSED(actionKey)
    // Any action of our banner means "show me": it offers no other.
    const std::function<void()> action = m_actions.take(id);
    if (action)
        action();
}

void DesktopNotifier::onNotificationClosed(uint id, uint reason)
{
    Q_UNUSED(reason)
    m_actions.remove(id);
}
