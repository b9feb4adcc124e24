#pragma once

#include <QByteArray>
#include <QString>

namespace NSData_md5 {

// MD5 of every byte of the buffer, zero bytes included, 32 lowercase hexadecimal digits.
QString md5(const QByteArray &bytes);

} // namespace NSData_md5
