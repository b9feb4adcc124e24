#include "FakeNotificationService.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>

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
    m_registered = m_connection.registerObject(kPath, this, QDBusConnection::ExportAllSlots)
                   && m_connection.registerService(kService);
}

FakeNotificationService::~FakeNotificationService()
{
    if (m_connection.isConnected()) {
        m_connection.unregisterService(kService);
        m_connection.unregisterObject(kPath);
    }
    QDBusConnection::disconnectFromBus(kConnectionName);
}

uint FakeNotificationService::Notify(const QString &appName, uint, const QString &, const QString &summary,
                                     const QString &body, const QStringList &actions, const QVariantMap &, int)
{
    const uint id = m_nextId++;
    m_banners.append({id, appName, summary, body, actions});
    return id;
}

QStringList FakeNotificationService::GetCapabilities()
{
    return {QStringLiteral("actions"), QStringLiteral("body")};
}

void FakeNotificationService::activate(uint id, const QString &actionKey)
{
    emitSignal(QStringLiteral("ActionInvoked"), {id, actionKey});
    // Servers close a banner once it has been activated.
    close(id);
}

void FakeNotificationService::close(uint id)
{
    emitSignal(QStringLiteral("NotificationClosed"), {id, uint(2)});
}

void FakeNotificationService::emitSignal(const QString &name, const QVariantList &arguments)
{
    QDBusMessage signal = QDBusMessage::createSignal(kPath, kService, name);
    signal.setArguments(arguments);
    m_connection.send(signal);
}
