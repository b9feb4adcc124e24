// The store operations of TTDatabaseModel, on the default database.
#include "core/store/FmdbormShareApi.h"
#include "core/store/TTDatabaseModel.h"

bool TTDatabaseModel::insert()
{
    return report(FmdbormShareApi::shareApi()->defaultDatabase().save(this));
}

bool TTDatabaseModel::deleteWithWhereStr(const QString &where, const QVariantList &arguments)
{
    return report(FmdbormShareApi::shareApi()->defaultDatabase().delete_where(*metaObject(), where, arguments));
}

bool TTDatabaseModel::updateWithWhereStr(const QString &where, const QVariantList &arguments)
{
    return report(FmdbormShareApi::shareApi()->defaultDatabase().update_where(*this, where, arguments));
}

bool TTDatabaseModel::queryWithWhereStr_orderBy(const QString &where, const QString &orderBy,
                                                const QVariantList &arguments)
{
    auto records = FmdbormShareApi::shareApi()->defaultDatabase().query_columns_strWhere_strOrderby(
        *metaObject(), {}, where, orderBy, arguments);
    // The old records are deleted before the new ones are adopted, so after a failed query
    // recordArray is empty.
    qDeleteAll(m_recordArray);
    m_recordArray.clear();
    if (records) {
        // release moves ownership from the query's result into m_recordArray, where the destructor
        // or takeRecordArray then deals with it.
        for (auto &record : *records)
            m_recordArray.append(static_cast<TTDatabaseModel *>(record.release()));
    }
    return report(records.has_value());
}

bool TTDatabaseModel::report(bool succeeded)
{
    // The error is read only on failure, so lastError keeps the latest failure through later
    // successes.
    if (!succeeded)
        m_lastError = FmdbormShareApi::shareApi()->defaultDatabase().lastError();
    // Runs on success and failure alike, before the observers hear the outcome.
    encodeFromResponse();
    if (succeeded)
        databaseDidFinishLoad();
    else
        databaseDidFailLoadWithError(*m_lastError);
    return succeeded;
}
