#pragma once

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QString>

// What a running process holds in memory, read from /proc/PID/smaps, in MB (negative when it
// cannot be read):
// - its resident size (RSS);
// - its private memory, what it alone holds whatever else runs on the machine: the pages no
//   other process maps among those it wrote (Private_Dirty: heap, stacks, relocated data) and
//   among those of its own program file. The pages of libraries, fonts and other files that it
//   only reads are left out: whether another process maps them too depends on what else runs
//   (on a desktop, other programs use the same Qt and fonts), which would make the figure swing
//   by megabytes from one launch to the next.
struct ProcessMemory
{
    double residentMb = -1;
    double privateMb = -1;

    static ProcessMemory of(qint64 pid)
    {
        const QString program = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
        QFile smaps(QStringLiteral("/proc/%1/smaps").arg(pid));
        if (program.isEmpty() || !smaps.open(QIODevice::ReadOnly))
            return {};
        // A mapping's heading ("start-end perms offset device inode path"), then lines such as
        // "Private_Dirty:      4808 kB".
        const auto kilobytes = [](const QByteArray &line) { return line.simplified().split(' ').value(1).toDouble(); };
        double residentKb = 0, privateKb = 0;
        bool anotherFile = false;
        for (const QByteArray &line : smaps.readAll().split('\n')) {
            const QByteArray first = line.left(line.indexOf(' '));
            if (first.contains('-') && !first.endsWith(':')) {
                // Only the path holds a "/", and a file that has gone is marked after it.
                const qsizetype slash = line.indexOf('/');
                const QString path = slash < 0
                                         ? QString()
                                         : QString::fromLocal8Bit(line.mid(slash)).remove(QStringLiteral(" (deleted)"));
                anotherFile = !path.isEmpty() && path != program;
            } else if (line.startsWith("Rss:")) {
                residentKb += kilobytes(line);
            } else if (line.startsWith("Private_Dirty:") || (line.startsWith("Private_Clean:") && !anotherFile)) {
                privateKb += kilobytes(line);
            }
        }
        if (residentKb <= 0)
            return {};
        return {residentKb / 1024.0, privateKb / 1024.0};
    }
};
