#pragma once

#include <QString>

// Digests of texts as the server expects them.
namespace NSString_md5 {

// MD5 of the text's UTF-8 bytes, 32 lowercase hexadecimal digits.
QString md5(const QString &text);

// The password form sent to the server, keyed by the transmissionId of the very request that
// carries it: A[6..32) + B[6..32) + B[0..6) + A[0..6) with A = md5(transmissionId), B = md5(password).
QString shiftPwd(const QString &password, const QString &transmissionId);

} // namespace NSString_md5
