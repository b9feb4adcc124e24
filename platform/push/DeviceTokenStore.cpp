#include "platform/push/DeviceTokenStore.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QSettings>

#include <array>

namespace {
constexpr auto kTokenKey = "device/token";
constexpr qsizetype kTokenBytes = 32;

QByteArray newToken()
{
    std::array<quint32, kTokenBytes / sizeof(quint32)> words{};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    return QByteArray(reinterpret_cast<const char *>(words.data()), kTokenBytes).toHex();
}
} // namespace

QByteArray DeviceTokenStore::loadOrCreate()
{
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope,
                       QCoreApplication::organizationName(), QStringLiteral("push-client"));
    QByteArray token = settings.value(kTokenKey).toByteArray();
    if (!token.isEmpty())
        return token;
    token = newToken();
    settings.setValue(kTokenKey, token);
    settings.sync();
    QFile::setPermissions(settings.fileName(), QFile::ReadOwner | QFile::WriteOwner);
    return token;
}
