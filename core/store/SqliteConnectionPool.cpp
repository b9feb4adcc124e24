#include "core/store/SqliteConnectionPool.h"

#include <sqlite3.h>

SqliteConnectionPool::SqliteConnectionPool(QString path, int maximumNumberOfConnections)
    : m_path(std::move(path)), m_maximum(maximumNumberOfConnections)
{
}

SqliteConnectionPool::~SqliteConnectionPool()
{
    for (sqlite3 *connection : std::as_const(m_idle))
        sqlite3_close_v2(connection);
}

bool SqliteConnectionPool::inDatabase(const std::function<void(sqlite3 *)> &block, TTError *error)
{
    sqlite3 *connection = borrow(error);
    if (!connection)
        return false;
    // Given back even when the block throws.
    struct Return
    {
        SqliteConnectionPool *pool;
        sqlite3 *connection;
        ~Return() { pool->giveBack(connection); }
    } giveBackAtEnd{this, connection};
    block(connection);
    return true;
}

int SqliteConnectionPool::openConnectionCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_open;
}

sqlite3 *SqliteConnectionPool::borrow(TTError *error)
{
    QMutexLocker lock(&m_mutex);
    if (!m_idle.isEmpty())
        return m_idle.takeLast();
    if (m_open >= m_maximum) {
        if (error)
            *error = {TTErrorDomain::sqlite, SQLITE_BUSY, QStringLiteral("every database connection is in use")};
        return nullptr;
    }
    sqlite3 *connection = nullptr;
    const int status = sqlite3_open_v2(m_path.toUtf8().constData(), &connection,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (status != SQLITE_OK) {
        if (error)
            *error = {TTErrorDomain::sqlite, status,
                      connection ? QString::fromUtf8(sqlite3_errmsg(connection)) : QString::fromUtf8(sqlite3_errstr(status))};
        sqlite3_close_v2(connection);
        return nullptr;
    }
    sqlite3_busy_timeout(connection, busyTimeoutMs);
    ++m_open;
    return connection;
}

void SqliteConnectionPool::giveBack(sqlite3 *connection)
{
    QMutexLocker lock(&m_mutex);
    m_idle.append(connection);
}
