/*
 * Digests texts as MD5 of their UTF-8 bytes and builds the shifted password form from two such
 * digests.
 */
#include "core/util/NSString_md5.h"

#include "core/util/NSData_md5.h"

namespace NSString_md5 {

QString md5(const QString &text)
{
    return NSData_md5::md5(text.toUtf8());
}

QString shiftPwd(const QString &password, const QString &transmissionId)
{
    const QString a = md5(transmissionId);
    const QString b = md5(password);
    return a.mid(6) + b.mid(6) + b.left(6) + a.left(6);
}

} // namespace NSString_md5
