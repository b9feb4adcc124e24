#pragma once

#include <QFile>
#include <QList>
#include <QString>

// What a running process holds in memory, read from /proc/PID/smaps_rollup: its resident size
// (RSS), and its private memory (USS: Private_Clean + Private_Dirty), the resident pages that
// no other process maps, which go when it ends. Both in MB; negative when they cannot be read.
struct ProcessMemory
{
    double residentMb = -1;
    double privateMb = -1;

    static ProcessMemory of(qint64 pid)
    {
        QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
        if (!rollup.open(QIODevice::ReadOnly))
            return {};
        // Lines such as "Private_Dirty:      4808 kB".
        const auto kilobytes = [](const QByteArray &line) { return line.simplified().split(' ').value(1).toDouble(); };
        double residentKb = -1, privateCleanKb = -1, privateDirtyKb = -1;
        for (const QByteArray &line : rollup.readAll().split('\n')) {
            if (line.startsWith("Rss:"))
                residentKb = kilobytes(line);
            else if (line.startsWith("Private_Clean:"))
                privateCleanKb = kilobytes(line);
            else if (line.startsWith("Private_Dirty:"))
                privateDirtyKb = kilobytes(line);
        }
        if (residentKb < 0 || privateCleanKb < 0 || privateDirtyKb < 0)
            return {};
        return {residentKb / 1024.0, (privateCleanKb + privateDirtyKb) / 1024.0};
    }
};
