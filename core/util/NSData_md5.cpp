/*
 * Hashes the raw bytes with Qt's MD5 and returns the digest as hexadecimal text.
 */
#include "core/util/NSData_md5.h"

#include <QCryptographicHash>

namespace NSData_md5 {

QString md5(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

} // namespace NSData_md5
