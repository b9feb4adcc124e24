#include "core/store/StoreFileCheck.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include <sqlite3.h>

#include <optional>

namespace StoreFileCheck {

namespace {

// A failure that says nothing about the file itself.
bool isTransient(int status)
{
    const int primary = status & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_NOMEM;
}

// Why the file cannot serve as a store, or nothing when it can (or is only busy).
// Opened for writing, as the store will: a journal left by a write that was cut short is played
// back (or, when it is no journal, removed) by SQLite first, so what is checked is what the
// store would see.
std::optional<QString> damage(const QString &path)
{
    sqlite3 *handle = nullptr;
    int status = sqlite3_open_v2(path.toUtf8().constData(), &handle, SQLITE_OPEN_READWRITE, nullptr);
    std::optional<QString> reason;
    if (status == SQLITE_OK) {
        sqlite3_stmt *check = nullptr;
        status = sqlite3_prepare_v2(handle, "PRAGMA quick_check", -1, &check, nullptr);
        if (status == SQLITE_OK && (status = sqlite3_step(check)) == SQLITE_ROW) {
            const auto *result = reinterpret_cast<const char *>(sqlite3_column_text(check, 0));
            if (qstrcmp(result, "ok") != 0)
                reason = QString::fromUtf8(result);
            status = SQLITE_OK;
        }
        sqlite3_finalize(check);
    }
    if (status != SQLITE_OK && !isTransient(status))
        reason = handle ? QString::fromUtf8(sqlite3_errmsg(handle)) : QString::fromUtf8(sqlite3_errstr(status));
    sqlite3_close_v2(handle);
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

QString setAsideIfDamaged(const QString &path)
{
    if (!QFileInfo::exists(path))
        return {};
    const std::optional<QString> reason = damage(path);
    if (!reason)
        return {};
    const QString aside = asideName(path);
    if (!QDir().rename(path, aside)) {
        qWarning().noquote() << "message store" << path
                             << QLatin1String("is damaged (") + *reason + QLatin1String(") and cannot be set aside");
        return {};
    }
    qWarning().noquote() << "message store" << path
                         << QLatin1String("is damaged (") + *reason + QLatin1String("); kept as") << aside
                         << "and a new one is made";
    return aside;
}

} // namespace StoreFileCheck
