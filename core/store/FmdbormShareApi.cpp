#include "core/store/FmdbormShareApi.h"

#include "core/model/FrameworkException.h"

FmdbormShareApi *FmdbormShareApi::shareApi()
{
    static FmdbormShareApi instance;
    return &instance;
}

void FmdbormShareApi::initDatabaseWithPath(const QString &path)
{
    m_database = FmormDatabase::initWithPath(path);
}

FmormDatabase &FmdbormShareApi::defaultDatabase() const
{
    if (!m_database)
        throw FrameworkException(QStringLiteral("FmdbormShareApiException"),
                             QStringLiteral("must invoke initDatabaseWithPath before get defaultdatabase"));
    return *m_database;
}

void FmdbormShareApi::reset()
{
    m_database.reset();
}
