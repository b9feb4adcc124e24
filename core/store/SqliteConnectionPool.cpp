/*
 * Lends connections to one SQLite file. inDatabase borrows one, runs the block on it and gives it
 * back. borrow first takes the most recently returned idle connection, and opens a new one only
 * while fewer than the maximum have been opened. m_open counts every connection opened, lent or
 * idle, and the idle list and count change only under the mutex.
 */
#include "core/store/SqliteConnectionPool.h"

#include "core/util/PrivateFiles.h"

#include <QFileInfo>
#include <sqlite3.h>

SqliteConnectionPool::SqliteConnectionPool(QString path, int maximumNumberOfConnections)
    : m_path(std::move(path)), m_maximum(maximumNumberOfConnections)
{}

SqliteConnectionPool::~SqliteConnectionPool() = default;

bool SqliteConnectionPool::inDatabase(const std::function<void(SqliteConnection &)> &block, TTError *error)
{
    std::unique_ptr<SqliteConnection> connection = borrow(error);
    if (!connection)
        return false;
    // Given back even when the block throws.
    struct Return
    {
        SqliteConnectionPool *pool;
        std::unique_ptr<SqliteConnection> &connection;
        ~Return() { pool->giveBack(std::move(connection)); }
    } giveBackAtEnd{this, connection};
    block(*connection);
    return true;
}

int SqliteConnectionPool::openConnectionCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_open;
}

std::unique_ptr<SqliteConnection> SqliteConnectionPool::borrow(TTError *error)
{
    QMutexLocker lock(&m_mutex);
    if (!m_idle.empty()) {
        std::unique_ptr<SqliteConnection> connection = std::move(m_idle.back());
        m_idle.pop_back();
        return connection;
    }
    // A lent connection still counts toward m_open. With the default maximum of 3 and all three
    // lent out, the caller gets SQLITE_BUSY at once rather than waiting.
    if (m_open >= m_maximum) {
        if (error)
            *error = {TTErrorDomain::sqlite, SQLITE_BUSY, QStringLiteral("every database connection is in use")};
        return nullptr;
    }
    // Made by us rather than by SQLite, which would let the umask decide who else may read it
    // (its journal takes the file's mode).
    if (!QFileInfo::exists(m_path))
        PrivateFiles::makeFile(m_path);
    sqlite3 *handle = nullptr;
    const int status = sqlite3_open_v2(m_path.toUtf8().constData(), &handle,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    // A failed open can still give a handle, and that handle holds the message. It is closed
    // either way, and closing a null handle does nothing.
    if (status != SQLITE_OK) {
        if (error)
            *error = {TTErrorDomain::sqlite, status,
                      handle ? QString::fromUtf8(sqlite3_errmsg(handle)) : QString::fromUtf8(sqlite3_errstr(status))};
        sqlite3_close_v2(handle);
        return nullptr;
    }
    // SQLITE_OPEN_FULLMUTEX above lets the connection be used from any thread. The timeout makes a
    // statement that meets another connection's lock keep trying for up to two seconds before it
    // fails as busy.
    sqlite3_busy_timeout(handle, busyTimeoutMs);
    ++m_open;
    return std::make_unique<SqliteConnection>(handle);
}

void SqliteConnectionPool::giveBack(std::unique_ptr<SqliteConnection> connection)
{
    QMutexLocker lock(&m_mutex);
    m_idle.push_back(std::move(connection));
}
