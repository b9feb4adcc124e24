#pragma once

#include <QFile>
#include <QList>

#include <unistd.h>

// The memory this process holds in RAM now (its resident set), in bytes; 0 when it cannot be read.
namespace ResidentSize {

inline qint64 ofThisProcess()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    // "size resident shared ...", in pages.
    const QList<QByteArray> fields = statm.readLine().split(' ');
    return fields.value(1).toLongLong() * sysconf(_SC_PAGESIZE);
}

} // namespace ResidentSize
