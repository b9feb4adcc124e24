#pragma once

#include "core/model/TTError.h"
#include "core/store/SqliteConnection.h"

#include <QMutex>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

// Connections to one SQLite file, opened on demand (the file is created, private, when missing) and
// kept open, at most a fixed number at a time. Each block of work borrows one connection and
// gives it back when the block ends.
class SqliteConnectionPool
{
public:
    explicit SqliteConnectionPool(QString path, int maximumNumberOfConnections = 3);
    ~SqliteConnectionPool();
    SqliteConnectionPool(const SqliteConnectionPool &) = delete;
    SqliteConnectionPool &operator=(const SqliteConnectionPool &) = delete;

    // Runs the block on a borrowed connection. False, with the error, when no connection could
    // be had (the file cannot be opened, or every allowed connection is lent out).
    bool inDatabase(const std::function<void(SqliteConnection &)> &block, TTError *error);

    int openConnectionCount() const;
    // Waits this long for another connection's lock before a statement fails as busy.
    static constexpr int busyTimeoutMs = 2000;

private:
    std::unique_ptr<SqliteConnection> borrow(TTError *error);
    void giveBack(std::unique_ptr<SqliteConnection> connection);

    const QString m_path;
    const int m_maximum;
    mutable QMutex m_mutex;
    std::vector<std::unique_ptr<SqliteConnection>> m_idle;
    int m_open = 0;
};
