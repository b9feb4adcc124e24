#pragma once

#include "core/store/FmormDatabase.h"

#include <QString>

#include <functional>
#include <memory>

// The process-wide default database that records store themselves in.
class FmdbormShareApi
{
public:
    static FmdbormShareApi *shareApi();

    // Makes a store on that file and keeps it as the default, replacing any earlier one.
    // `beforeFirstUse`, if given, is done on the file once, when the store is first used: a start
    // that stores nothing leaves the file (and the SQLite library) alone.
    void initDatabaseWithPath(const QString &path, std::function<void(const QString &)> beforeFirstUse = {});
    // Raises FmdbormShareApiException before initDatabaseWithPath.
    FmormDatabase &defaultDatabase() const;
    // Forgets the default store (tests start from an unopened database).
    void reset();

private:
    std::unique_ptr<FmormDatabase> m_database;
    QString m_path;
    mutable std::function<void(const QString &)> m_beforeFirstUse;
};
