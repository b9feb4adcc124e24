/*
 * Holds one store for the whole process. initDatabaseWithPath must run before defaultDatabase,
 * which runs the pending first-use callback once, with the path, before handing out the store.
 * reset drops both the store and the callback.
 */
#include "core/store/FmdbormShareApi.h"

#include "core/model/FrameworkException.h"

#include <utility>

FmdbormShareApi *FmdbormShareApi::shareApi()
{
    static FmdbormShareApi instance;
    return &instance;
}

void FmdbormShareApi::initDatabaseWithPath(const QString &path, std::function<void(const QString &)> beforeFirstUse)
{
    m_database = FmormDatabase::initWithPath(path);
    m_path = path;
    m_beforeFirstUse = std::move(beforeFirstUse);
}

FmormDatabase &FmdbormShareApi::defaultDatabase() const
{
    if (!m_database)
        throw FrameworkException(QStringLiteral("FmdbormShareApiException"),
                                 QStringLiteral("must invoke initDatabaseWithPath before get defaultdatabase"));
    if (m_beforeFirstUse)
        std::exchange(m_beforeFirstUse, {})(m_path);
    return *m_database;
}

void FmdbormShareApi::reset()
{
    m_database.reset();
    m_beforeFirstUse = {};
}
