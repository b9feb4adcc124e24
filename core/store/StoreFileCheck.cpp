#include "core/store/StoreFileCheck.h"

#include "core/store/SqlBuilder.h"
#include "core/store/StoreShape.h"
#include "core/store/TableInfo.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <sqlite3.h>

#include <algorithm>
#include <optional>

namespace StoreFileCheck {

namespace {

// A failure that says nothing about the file itself.
bool isTransient(int status)
{
    const int primary = status & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_NOMEM;
}

// The first problem SQLite's quick check names, or nothing when it finds none. Its report may
// name many, a line each under a heading line ("*** in database main ***").
std::optional<QString> quickCheck(sqlite3 *handle, int *status)
{
    sqlite3_stmt *check = nullptr;
    std::optional<QString> problem;
    *status = sqlite3_prepare_v2(handle, "PRAGMA quick_check", -1, &check, nullptr);
    if (*status == SQLITE_OK && (*status = sqlite3_step(check)) == SQLITE_ROW) {
        const QString report = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(check, 0)));
        if (report != QLatin1String("ok")) {
            const QStringList lines = report.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            const auto named = std::find_if(lines.cbegin(), lines.cend(),
                                            [](const QString &line) { return !line.startsWith(QLatin1String("***")); });
            problem = named != lines.cend() ? *named : report;
        }
        *status = SQLITE_OK;
    }
    sqlite3_finalize(check);
    return problem;
}

// Writes what the store's first save would (its tables made where missing, a row in each) and
// takes it back: a file that is read-only, to SQLite or to the system, fails here. The status,
// and SQLite's message when it failed.
int tryWrite(sqlite3 *handle, const QList<const QMetaObject *> &recordClasses, QString *message)
{
    int status = sqlite3_exec(handle, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (const QMetaObject *recordClass : recordClasses) {
        if (status != SQLITE_OK)
            break;
        const QByteArray create = SqlBuilder::buildCreatTableSql(*recordClass).toUtf8();
        const QByteArray insert =
            "INSERT INTO " + TableInfo::getTableInfo(*recordClass).myTableName.toUtf8() + " DEFAULT VALUES";
        status = sqlite3_exec(handle, create.constData(), nullptr, nullptr, nullptr);
        if (status == SQLITE_OK)
            status = sqlite3_exec(handle, insert.constData(), nullptr, nullptr, nullptr);
    }
    if (status != SQLITE_OK)
        *message = QString::fromUtf8(sqlite3_errmsg(handle));
    sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
    return status;
}

// Why the file cannot serve as a store, or nothing when it can (or is only busy).
// Opened for writing, as the store will: a journal left by a write that was cut short is played
// back (or, when it is no journal, removed) by SQLite first, so what is checked is what the
// store would see.
std::optional<QString> unusable(const QString &path, const QList<const QMetaObject *> &recordClasses)
{
    sqlite3 *handle = nullptr;
    int status = sqlite3_open_v2(path.toUtf8().constData(), &handle, SQLITE_OPEN_READWRITE, nullptr);
    std::optional<QString> reason;
    if (status == SQLITE_OK)
        reason = quickCheck(handle, &status);
    for (const QMetaObject *recordClass : recordClasses) {
        if (reason || status != SQLITE_OK)
            break;
        reason = StoreShape::mismatch(handle, *recordClass, &status);
    }
    if (!reason && status != SQLITE_OK && !isTransient(status))
        reason = handle ? QString::fromUtf8(sqlite3_errmsg(handle)) : QString::fromUtf8(sqlite3_errstr(status));
    QString refusal;
    if (!reason && status == SQLITE_OK && (status = tryWrite(handle, recordClasses, &refusal)) != SQLITE_OK
        && !isTransient(status))
        reason = QStringLiteral("it cannot be written: ") + refusal;
    sqlite3_close_v2(handle);
    // The log gets one line, whatever SQLite or the file's table held.
    if (reason)
        reason = reason->simplified();
    return reason;
}

QString asideName(const QString &path)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString name = path + QStringLiteral(".damaged-") + stamp;
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = path + QStringLiteral(".damaged-") + stamp + QLatin1Char('-') + QString::number(n);
    return name;
}

} // namespace

QString setAsideIfUnusable(const QString &path, const QList<const QMetaObject *> &recordClasses)
{
    if (!QFileInfo::exists(path))
        return {};
    const std::optional<QString> reason = unusable(path, recordClasses);
    if (!reason)
        return {};
    const QString aside = asideName(path);
    if (!QDir().rename(path, aside)) {
        qWarning().noquote() << "message store" << path
                             << QLatin1String("is unusable (") + *reason + QLatin1String(") and cannot be set aside");
        return {};
    }
    qWarning().noquote() << "message store" << path
                         << QLatin1String("is unusable (") + *reason + QLatin1String("); kept as") << aside
                         << "and a new one is made";
    return aside;
}

} // namespace StoreFileCheck
