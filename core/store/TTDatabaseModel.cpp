/*
 * Deletes the owned query records on destruction; takeRecordArray hands them over instead.
 */
#include "core/store/TTDatabaseModel.h"

TTDatabaseModel::~TTDatabaseModel()
{
    qDeleteAll(m_recordArray);
}

QList<TTDatabaseModel *> TTDatabaseModel::takeRecordArray()
{
    return std::exchange(m_recordArray, {});
}
