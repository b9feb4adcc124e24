#pragma once

#include "core/store/FmormDatabase.h"

#include <memory>

// The process-wide default database that records store themselves in.
class FmdbormShareApi
{
public:
    static FmdbormShareApi *shareApi();

    // Makes a store on that file and keeps it as the default, replacing any earlier one.
    void initDatabaseWithPath(const QString &path);
    // Raises FmdbormShareApiException before initDatabaseWithPath.
    FmormDatabase &defaultDatabase() const;
    // Forgets the default store (tests start from an unopened database).
    void reset();

private:
    std::unique_ptr<FmormDatabase> m_database;
};
