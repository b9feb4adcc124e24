#include "platform/push/DeviceTokenStore.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QSettings>

#include <algorithm>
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

bool isWellFormed(const QByteArray &token)
{
    if (token.size() != kTokenBytes * 2)
        return false;
    return std::all_of(token.begin(), token.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}
} // namespace

QByteArray DeviceTokenStore::loadOrCreate()
{
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope,
                       QCoreApplication::organizationName(), QStringLiteral("push-client"));
    QByteArray token = settings.value(kTokenKey).toByteArray();
    if (isWellFormed(token))
        return token;
    token = newToken();
    settings.setValue(kTokenKey, token);
    settings.sync();
    QFile::setPermissions(settings.fileName(), QFile::ReadOwner | QFile::WriteOwner);
    return token;
}
