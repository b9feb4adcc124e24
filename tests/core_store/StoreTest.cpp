/*
 * Tests the SQLite-backed record store. Records described by Qt property metadata are inserted,
 * queried, updated and deleted through the shared database that initDatabaseWithPath opens, and
 * each outcome reaches delegates as finish or fail, with an error carrying the SQLite result code.
 * The fixture opens a new file in a temporary directory for each test and keeps a MessageDto as
 * its query object. rawCount works on a separate sqlite3 connection to inspect or change the file
 * behind the store's back. Misuse such as bad identifiers, unsupported property types or a missing
 * database throws FrameworkException, while locking or an unopenable file makes the call return
 * false.
 */
#include "core/model/FrameworkException.h"
#include "core/store/FmdbormShareApi.h"
#include "core/store/MessageDto.h"
#include "core/store/PoinfoModel.h"
#include "core/store/SqliteConnectionPool.h"
#include "core/store/StoreFileCheck.h"
#include "core/store/TableInfo.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// Logs every delegate callback in order and keeps the last failure, so tests can check both which
// notification came and its error code.
class Recorder : public QObject, public TTModelDelegate
{
public:
    QStringList events;
    TTError error;
    void modelDidFinishLoad(TTModel *) override { events << "finish"; }
    void model_didFailLoadWithError(TTModel *, const TTError &failure) override
    {
        events << "fail";
        error = failure;
    }
};

// Fills every stored field except url, which stays a null QString unless given, so tests can see
// unset columns come back null.
std::unique_ptr<MessageDto> message(const QString &title, const QString &time, const QString &url = {})
{
    auto record = std::make_unique<MessageDto>();
    record->title = title;
    record->time = time;
    record->msg = "body of " + title;
    record->url = url;
    record->read = "0";
    record->staffNo = "S001";
    return record;
}

// A record class the store cannot make instances of.
class NoConstructorRecord : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString title MEMBER title)
public:
    QString title;
};

class StoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = QDir(dir.path()).filePath("wynDb");
        // Opens the shared database on a new file for each test; the first test shows that the
        // first insert creates the table.
        FmdbormShareApi::shareApi()->initDatabaseWithPath(path);
        // The query object reports to the same recorder, so events from queries land in
        // recorder.events too.
        query.addDelegate(&recorder);
    }
    // Closes the shared database, so the next test has to open its own.
    void TearDown() override { FmdbormShareApi::shareApi()->reset(); }

    // Runs a query through the fixture's query object, newest time first, and casts each record
    // back to MessageDto.
    QList<MessageDto *> all(const QString &where = {}, const QVariantList &arguments = {})
    {
        query.queryWithWhereStr_orderBy(where, " time desc", arguments);
        QList<MessageDto *> records;
        for (TTDatabaseModel *record : query.recordArray())
            records << qobject_cast<MessageDto *>(record);
        return records;
    }

    // Runs SQL on a connection of its own, as another process would.
    int rawCount(const char *sql)
    {
        sqlite3 *db = nullptr;
        sqlite3_open(path.toUtf8().constData(), &db);
        sqlite3_stmt *statement = nullptr;
        // -1 means the statement failed to prepare or produced no row; a successful drop also
        // yields no row, and tests rely on that.
        int count = -1;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
            count = sqlite3_column_int(statement, 0);
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return count;
    }

    QTemporaryDir dir;
    QString path;
    MessageDto query;
    Recorder recorder;
};

} // namespace

TEST_F(StoreTest, FirstInsertCreatesTableAndSetsRowIds)
{
    auto first = message("a", "2026-12-14 09:00:00");
    auto second = message("b", "2026-12-14 10:00:00");
    first->addDelegate(&recorder);
    EXPECT_TRUE(first->insert());
    EXPECT_TRUE(second->insert());
    // Ids come from the integer primary key and start at 1 in a new table.
    EXPECT_EQ(first->id, QVariant::fromValue<qint64>(1));
    EXPECT_EQ(second->id, QVariant::fromValue<qint64>(2));
    // Only the first record has the recorder, so two inserts give a single finish.
    EXPECT_EQ(recorder.events, QStringList{"finish"});
    // Seven columns: the id plus the six fields that message() fills.
    EXPECT_EQ(rawCount("select count(*) from pragma_table_info('MessageDto')"), 7);
    EXPECT_EQ(rawCount("select count(*) from pragma_table_info('MessageDto') where pk = 1 and name = 'id'"), 1);
}

TEST_F(StoreTest, TableDroppedBehindTheStoreIsMadeAgain)
{
    ASSERT_TRUE(message("a", "2026-12-14 09:00:00")->insert());
    ASSERT_EQ(all().size(), 1);
    // Another connection drops the table the store has already seen.
    EXPECT_EQ(rawCount("drop table MessageDto"), -1);
    // The drop above succeeded even though it returned -1 for yielding no row; this count confirms
    // the table is gone.
    EXPECT_EQ(rawCount("select count(*) from sqlite_master where name = 'MessageDto'"), 0);

    auto again = message("b", "2026-12-14 10:00:00");
    recorder.events.clear();
    again->addDelegate(&recorder);
    // The store finds its table missing and creates it again instead of failing.
    EXPECT_TRUE(again->insert());
    EXPECT_EQ(recorder.events, QStringList{"finish"});
    // The id starts over at 1 because the table is new.
    EXPECT_EQ(again->id, QVariant::fromValue<qint64>(1));
    const QList<MessageDto *> records = all();
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0]->title, "b");

    EXPECT_EQ(rawCount("drop table MessageDto"), -1);
    // After the second drop the query returns no rows and no error, and the count below shows that
    // the query made the table again.
    EXPECT_TRUE(all().isEmpty());
    EXPECT_FALSE(query.lastError());
    EXPECT_EQ(rawCount("select count(*) from MessageDto"), 0);
}

TEST_F(StoreTest, QueryOrdersAndLeavesNullColumnsWithoutValue)
{
    message("old", "2026-12-13 08:00:00", "http://x")->insert();
    message("new", "2026-12-14 08:00:00")->insert();
    message("mid", "2026-12-13 20:00:00")->insert();
    const QList<MessageDto *> records = all();
    ASSERT_EQ(records.size(), 3);
    EXPECT_EQ(records[0]->title, "new");
    EXPECT_EQ(records[1]->title, "mid");
    EXPECT_EQ(records[2]->title, "old");
    // The url column was never set for this row, so it reads back as a null QString rather than an
    // empty one.
    EXPECT_TRUE(records[0]->url.isNull());
    EXPECT_EQ(records[2]->url, "http://x");
    // The newest row was inserted second, so its id is 2.
    EXPECT_EQ(records[0]->id, QVariant::fromValue<qint64>(2));
    EXPECT_EQ(recorder.events, QStringList{"finish"});
}

TEST_F(StoreTest, UpdateAndDeleteByBoundRowId)
{
    message("a", "2026-12-14 09:00:00")->insert();
    message("b", "2026-12-14 10:00:00")->insert();
    // all() sorts newest first, so index 0 is record b.
    MessageDto *b = all().at(0);
    b->read = "1";
    // The row id is bound as an argument, not written into the where-text.
    EXPECT_TRUE(b->updateWithWhereStr(" id = ?", {b->id}));
    const QList<MessageDto *> updated = all();
    EXPECT_EQ(updated[0]->read, "1");
    // The update leaves b's other stored columns as they were.
    EXPECT_EQ(updated[0]->msg, "body of b");
    // Only the row with the matching id changed.
    EXPECT_EQ(updated[1]->read, "0");

    EXPECT_TRUE(query.deleteWithWhereStr(" id = ?", {updated[1]->id}));
    EXPECT_EQ(all().size(), 1);
    // Deleting nothing is still a success.
    recorder.events.clear();
    // No row has id 12345; a delete that affects zero rows still returns true and notifies finish.
    EXPECT_TRUE(query.deleteWithWhereStr(" id = ?", {12345}));
    EXPECT_EQ(recorder.events, QStringList{"finish"});
    // No where-text: every row.
    EXPECT_TRUE(query.deleteWithWhereStr({}));
    EXPECT_TRUE(all().isEmpty());
}

TEST_F(StoreTest, HostileTextsStayData)
{
    // Texts made of quotes, SQL fragments and placeholder syntax, which must be stored and matched
    // as plain values.
    const QString hostile[] = {"x' OR '1'='1", "'; DROP TABLE MessageDto; --", "a\" OR 1=1 --", "?", ":title"};
    message("plain", "2026-12-14 09:00:00")->insert();
    for (const QString &text : hostile)
        ASSERT_TRUE(message(text, "2026-12-14 10:00:00")->insert()) << text.toStdString();
    for (const QString &text : hostile) {
        const QList<MessageDto *> found = all(" title = ?", {text});
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        EXPECT_EQ(found[0]->title, text);
    }
    // A value that looks like a condition matches nothing, which shows the text was bound rather
    // than placed into the SQL.
    EXPECT_TRUE(all(" title = ?", {"nobody' OR '1'='1"}).isEmpty());
    // Only the row titled with that text goes; the table remains, holding the plain row and the
    // four other texts.
    EXPECT_TRUE(query.deleteWithWhereStr(" title = ?", {"'; DROP TABLE MessageDto; --"}));
    EXPECT_EQ(all().size(), 5);
}

TEST_F(StoreTest, PlaceholdersMustMatchArguments)
{
    message("a", "2026-12-14 09:00:00")->insert();
    // Two placeholders but only one argument.
    EXPECT_FALSE(query.deleteWithWhereStr(" id = ? and title = ?", {1}));
    // No placeholder but one argument; this is the failure that sets the SQLITE_RANGE last error.
    EXPECT_FALSE(query.deleteWithWhereStr(" id = 1", {1}));
    ASSERT_TRUE(query.lastError());
    EXPECT_EQ(query.lastError()->code, SQLITE_RANGE);
    EXPECT_EQ(recorder.events, QStringList({"fail", "fail"}));
    // Neither failed delete removed the row.
    EXPECT_EQ(all().size(), 1);
}

TEST_F(StoreTest, NamesMustBeIdentifiers)
{
    // A column name containing a statement separator, a space, nothing, a leading digit or quotes
    // is refused with an exception.
    for (const char *column : {"title; drop table MessageDto", "a b", "", "1st", "\"id\""}) {
        try {
            FmdbormShareApi::shareApi()->defaultDatabase().query_columns_strWhere_strOrderby(
                MessageDto::staticMetaObject, {column}, {}, {});
            ADD_FAILURE() << "accepted " << column;
        } catch (const FrameworkException &e) {
            EXPECT_EQ(e.name(), "FMordException");
        }
    }
    // Letters, underscores and digits after the first character are accepted.
    EXPECT_TRUE(TableInfo::isIdentifier("staffNo"));
    EXPECT_TRUE(TableInfo::isIdentifier("_x1"));
}

TEST_F(StoreTest, RecordWithoutValueFailsAndObserversAreTold)
{
    MessageDto empty;
    empty.addDelegate(&recorder);
    EXPECT_FALSE(empty.insert());
    EXPECT_EQ(recorder.events, QStringList{"fail"});
    // A record with no values set is refused as SQLITE_MISUSE in the sqlite domain, and no empty
    // row is inserted.
    EXPECT_EQ(recorder.error.domain, TTErrorDomain::sqlite);
    EXPECT_EQ(recorder.error.code, SQLITE_MISUSE);
    ASSERT_TRUE(empty.lastError());
    // No id is assigned when the insert fails.
    EXPECT_FALSE(empty.id.isValid());
    EXPECT_EQ(rawCount("select count(*) from MessageDto"), 0);
}

TEST_F(StoreTest, ScalarPropertiesCannotBeStored)
{
    PoinfoModel place;
    place.setName("x");
    try {
        // PoinfoModel has a property type the store cannot map to a column, so insert throws
        // rather than returning false.
        place.insert();
        ADD_FAILURE() << "a place was stored";
    } catch (const FrameworkException &e) {
        EXPECT_EQ(e.name(), "FMordException");
        EXPECT_EQ(e.reason(), "unsupport Member type");
    }
}

TEST_F(StoreTest, RecordClassWithoutInvokableConstructorIsMisuse)
{
    // The store cannot make result instances of a class without an invokable constructor, so it
    // throws as misuse.
    EXPECT_THROW(FmdbormShareApi::shareApi()->defaultDatabase().query_columns_strWhere_strOrderby(
                     NoConstructorRecord::staticMetaObject, {}, {}, {}),
                 FrameworkException);
}

TEST_F(StoreTest, DefaultDatabaseBeforeOpeningIsMisuse)
{
    // Closes the database that SetUp opened, so there is no default database.
    FmdbormShareApi::shareApi()->reset();
    try {
        message("a", "t")->insert();
        ADD_FAILURE() << "stored without a database";
    } catch (const FrameworkException &e) {
        EXPECT_EQ(e.name(), "FmdbormShareApiException");
        EXPECT_EQ(e.reason(), "must invoke initDatabaseWithPath before get defaultdatabase");
    }
}

TEST_F(StoreTest, LockedDatabaseGivesStoreErrorAndNothingLost)
{
    ASSERT_TRUE(message("kept", "2026-12-14 09:00:00")->insert());
    sqlite3 *other = nullptr;
    // A second connection takes an exclusive lock, as another process would.
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "begin exclusive transaction", nullptr, nullptr, nullptr), SQLITE_OK);

    auto blocked = message("blocked", "2026-12-14 10:00:00");
    blocked->addDelegate(&recorder);
    // The lock is reported as a failed insert with SQLITE_BUSY, not thrown.
    EXPECT_FALSE(blocked->insert());
    EXPECT_EQ(recorder.events, QStringList{"fail"});
    EXPECT_EQ(recorder.error.code, SQLITE_BUSY);
    EXPECT_FALSE(blocked->id.isValid());

    // Once the lock is released the same record inserts, and the earlier row is still there.
    sqlite3_exec(other, "rollback", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(blocked->insert());
    EXPECT_EQ(all().size(), 2);
}

TEST_F(StoreTest, UnopenableFileGivesStoreErrors)
{
    // The folders on this path do not exist, so SQLite cannot create the file.
    FmdbormShareApi::shareApi()->initDatabaseWithPath(QDir(dir.path()).filePath("missing/folder/wynDb"));
    auto record = message("a", "t");
    record->addDelegate(&recorder);
    EXPECT_FALSE(record->insert());
    EXPECT_EQ(recorder.error.code, SQLITE_CANTOPEN);
    // A store that cannot be read is not an empty one: the query fails like the insert.
    recorder.events.clear();
    EXPECT_FALSE(query.queryWithWhereStr_orderBy({}, {}));
    // The record array stays empty after the failed query.
    EXPECT_TRUE(query.recordArray().isEmpty());
    EXPECT_EQ(recorder.events, QStringList{"fail"});
    EXPECT_EQ(recorder.error.code, SQLITE_CANTOPEN);
}

TEST(StoreFileCheck, SoundBusyOrMissingFilesAreLeftAlone)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("wynDb");
    // A missing file is expected to give an empty result.
    EXPECT_EQ(StoreFileCheck::setAsideIfUnusable(path, {&MessageDto::staticMetaObject}), QString());

    FmdbormShareApi::shareApi()->initDatabaseWithPath(path);
    ASSERT_TRUE(message("kept", "2026-12-14 09:00:00")->insert());
    // Closes the store before the check, so it looks at a sound file that the store is not
    // holding.
    FmdbormShareApi::shareApi()->reset();
    EXPECT_EQ(StoreFileCheck::setAsideIfUnusable(path, {&MessageDto::staticMetaObject}), QString());

    // Another process in the middle of a write: the file is busy, not damaged.
    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "begin exclusive transaction", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(StoreFileCheck::setAsideIfUnusable(path, {&MessageDto::staticMetaObject}), QString());
    sqlite3_exec(other, "rollback", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // Only the database file is left in the folder, so none of the three checks set it aside.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"wynDb"});
}

TEST(SqliteConnectionPool, LendsAtMostThreeConnections)
{
    QTemporaryDir dir;
    SqliteConnectionPool pool(QDir(dir.path()).filePath("db"));
    TTError error;
    bool fourthLent = true;
    // Each nested block still holds its own connection when it asks for the next, so the fourth
    // request comes while three are lent.
    pool.inDatabase(
        [&](SqliteConnection &) {
            pool.inDatabase(
                [&](SqliteConnection &) {
                    pool.inDatabase(
                        [&](SqliteConnection &) { fourthLent = pool.inDatabase([](SqliteConnection &) {}, &error); },
                        &error);
                },
                &error);
        },
        &error);
    EXPECT_FALSE(fourthLent);
    // The pool refuses the fourth request with SQLITE_BUSY instead of waiting.
    EXPECT_EQ(error.code, SQLITE_BUSY);
    EXPECT_EQ(pool.openConnectionCount(), 3);
    // Given back: later blocks reuse them.
    EXPECT_TRUE(pool.inDatabase([](SqliteConnection &) {}, &error));
    // Still three connections after they are given back, so the later block reused one instead of
    // opening another.
    EXPECT_EQ(pool.openConnectionCount(), 3);
}

#include "StoreTest.moc"
