#pragma once

#include "core/model/TTModel.h"

#include <QList>
#include <QVariantList>

#include <optional>

// Base of the records kept in the local database. A subclass declares its columns as its own
// Q_PROPERTYs (QString, QByteArray, or QVariant for a number), names its primary key with
// Q_CLASSINFO("PrimaryKey", "<property>") and has a Q_INVOKABLE plain constructor.
//
// The store operations work on the default database (FmdbormShareApi), are synchronous and
// tell the observers before they return. Where- and order-texts take "?" placeholders whose
// values come in `arguments`:
//     message.deleteWithWhereStr(" id = ?", {message.id});
//     query.queryWithWhereStr_orderBy(" staffNo = ?", " time desc", {staffNo});
class TTDatabaseModel : public TTModel
{
    Q_OBJECT
public:
    explicit TTDatabaseModel(QObject *parent = nullptr) : TTModel(parent) {}
    ~TTDatabaseModel() override;

    // The records of the last query, owned by this object until the next query.
    const QList<TTDatabaseModel *> &recordArray() const { return m_recordArray; }
    // Hands the records of the last query over to the caller.
    QList<TTDatabaseModel *> takeRecordArray();
    // The error of the last failed operation.
    const std::optional<TTError> &lastError() const { return m_lastError; }

    // TTDatabaseModel_Fmdborm: the store operations.
    bool insert();
    bool deleteWithWhereStr(const QString &where, const QVariantList &arguments = {});
    bool updateWithWhereStr(const QString &where, const QVariantList &arguments = {});
    // A failed query is a failure like the others: recordArray is empty and the observers are
    // told of the error, so that a store that cannot be read is not taken for an empty one.
    bool queryWithWhereStr_orderBy(const QString &where, const QString &orderBy, const QVariantList &arguments = {});

protected:
    // Lets a record derive its own fields from an operation's result before observers hear of it.
    virtual void encodeFromResponse() {}
    void databaseDidStartLoad() { didStartLoad(); }
    void databaseDidFinishLoad() { didFinishLoad(); }
    void databaseDidFailLoadWithError(const TTError &error) { didFailLoadWithError(error); }

private:
    bool report(bool succeeded);

    QList<TTDatabaseModel *> m_recordArray;
    std::optional<TTError> m_lastError;
};
