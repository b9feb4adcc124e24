/*
 * Fills eight random 32-bit words from the system generator and hex-encodes them, giving 64
 * characters.
 */
#include "platform/push/DeviceTokenStore.h"

#include <QRandomGenerator>

#include <array>

namespace {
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
    // As a function-local static, the token is made on the first call and stays the same for the
    // rest of the process.
    static const QByteArray token = newToken();
    return token;
}
