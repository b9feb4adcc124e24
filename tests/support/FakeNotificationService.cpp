/*
 * Takes the desktop notification service's name on a session-bus connection of its own and exports
 * this object's slots there. The constructor queues for the name and waits up to 5 s to own it;
 * m_registered stays false if any step fails. Notify records banners under rising ids, and
 * activate and close send the signals a real server would. The destructor gives up the name and
 * closes the named connection.
 */
#include "FakeNotificationService.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QTest>

namespace {
const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kConnectionName = QStringLiteral("fake-notification-service");
} // namespace

FakeNotificationService::FakeNotificationService()
    : m_connection(QDBusConnection::connectToBus(QDBusConnection::SessionBus, kConnectionName))
{
    if (!m_connection.isConnected())
        return;
    // ExportAllSlots exposes Notify and GetCapabilities as bus methods.
    if (!m_connection.registerObject(kPath, this, QDBusConnection::ExportAllSlots))
        return;
    // The test before may have just ended: the bus frees its name once it has seen that
    // process go, so queue for the name rather than fail on it.
    QDBusConnectionInterface *bus = m_connection.interface();
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply = bus->registerService(
        kService, QDBusConnectionInterface::QueueService, QDBusConnectionInterface::DontAllowReplacement);
    if (!reply.isValid())
        return;
    // A queued request may not own the name yet, so this waits until the owner is this
    // connection's unique name.
    m_registered =
        QTest::qWaitFor([&] { return bus->serviceOwner(kService).value() == m_connection.baseService(); }, 5000);
}

bool FakeNotificationService::waitUntilAbsent()
{
    QDBusConnectionInterface *bus = QDBusConnection::sessionBus().interface();
    // False without a session bus or when the name is still held after 5 s.
    return bus && QTest::qWaitFor([bus] { return !bus->isServiceRegistered(kService).value(); }, 5000);
}

FakeNotificationService::~FakeNotificationService()
{
    if (m_connection.isConnected()) {
        m_connection.unregisterService(kService);
        m_connection.unregisterObject(kPath);
    }
    // Closes the connection by its name so the next instance can open a new one under the same
    // name.
    QDBusConnection::disconnectFromBus(kConnectionName);
}

uint FakeNotificationService::Notify(const QString &appName, uint, const QString &appIcon, const QString &summary,
                                     const QString &body, const QStringList &actions, const QVariantMap &hints, int)
{
    // Ids start at 1 and rise; replacesId is ignored, so every call records a new banner.
    const uint id = m_nextId++;
    m_banners.append({id, appName, appIcon, summary, body, actions, hints});
    return id;
}

QStringList FakeNotificationService::GetCapabilities()
{
    return {QStringLiteral("actions"), QStringLiteral("body")};
}

void FakeNotificationService::activate(uint id, const QString &actionKey)
{
    // ActionInvoked is sent before NotificationClosed.
    emitSignal(QStringLiteral("ActionInvoked"), {id, actionKey});
    // Servers close a banner once it has been activated.
    close(id);
}

void FakeNotificationService::close(uint id)
{
    // Reason 2 in the notification protocol means the user dismissed the banner.
    emitSignal(QStringLiteral("NotificationClosed"), {id, uint(2)});
}

void FakeNotificationService::emitSignal(const QString &name, const QVariantList &arguments)
{
    QDBusMessage signal = QDBusMessage::createSignal(kPath, kService, name);
    signal.setArguments(arguments);
    m_connection.send(signal);
}
