// Inserting then querying 10,000 messages through the object store, against the same
// statements written by hand on the SQLite C API.
#include "RatioReporter.h"

#include "core/store/FmormDatabase.h"
#include "core/store/MessageDto.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <sqlite3.h>

namespace {

constexpr int messageCount = 10000;

// On a memory-backed folder where there is one, so the disk's flush time does not drown the
// difference being measured.
QString benchFolder()
{
    return QDir("/dev/shm").exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
}

QString timeOf(int i)
{
    return QStringLiteral("2026-12-14 %1:%2:%3")
        .arg(i / 3600 % 24, 2, 10, QLatin1Char('0'))
        .arg(i / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(i % 60, 2, 10, QLatin1Char('0'));
}

void BM_StoreInsertQuery(benchmark::State &state)
{
    for (auto _ : state) {
        QTemporaryDir dir(benchFolder() + "/staffride-bench-XXXXXX");
        FmormDatabase database(QDir(dir.path()).filePath("wynDb"));
        for (int i = 0; i < messageCount; ++i) {
            MessageDto message;
            message.title = QStringLiteral("title %1").arg(i);
            message.time = timeOf(i);
            message.msg = QStringLiteral("message body %1").arg(i);
            message.read = QStringLiteral("0");
            message.staffNo = QStringLiteral("S001");
            if (!database.save(&message))
                state.SkipWithError("insert failed");
        }
        const auto records = database.query_columns_strWhere_strOrderby(MessageDto::staticMetaObject, {}, {},
                                                                        QStringLiteral(" time desc"));
        if (records.size() != messageCount)
            state.SkipWithError("query lost rows");
    }
}

struct RawMessage
{
    qint64 id = 0;
    QString title, time, msg, url, read, staffNo;
};

QString columnText(sqlite3_stmt *statement, int column)
{
    if (sqlite3_column_type(statement, column) == SQLITE_NULL)
        return {};
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, column)),
                             sqlite3_column_bytes(statement, column));
}

void bindText(sqlite3_stmt *statement, const char *name, const QString &value)
{
    const QByteArray text = value.toUtf8();
    sqlite3_bind_text(statement, sqlite3_bind_parameter_index(statement, name), text.constData(),
                      static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void BM_RawInsertQuery(benchmark::State &state)
{
    for (auto _ : state) {
        QTemporaryDir dir(benchFolder() + "/staffride-bench-XXXXXX");
        sqlite3 *db = nullptr;
        sqlite3_open_v2(QDir(dir.path()).filePath("wynDb").toUtf8().constData(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
        sqlite3_exec(db,
                     "CREATE TABLE IF NOT EXISTS  MessageDto(id   INTEGER PRIMARY KEY AUTOINCREMENT,title   TEXT,"
                     "time   TEXT,msg   TEXT,url   TEXT,read   TEXT,staffNo   TEXT)",
                     nullptr, nullptr, nullptr);
        sqlite3_stmt *insert = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO MessageDto(title,time,msg,read,staffNo) VALUES ( "
                           ":title,:time,:msg,:read,:staffNo)",
                           -1, &insert, nullptr);
        for (int i = 0; i < messageCount; ++i) {
            sqlite3_exec(db, "begin exclusive transaction", nullptr, nullptr, nullptr);
            bindText(insert, ":title", QStringLiteral("title %1").arg(i));
            bindText(insert, ":time", timeOf(i));
            bindText(insert, ":msg", QStringLiteral("message body %1").arg(i));
            bindText(insert, ":read", QStringLiteral("0"));
            bindText(insert, ":staffNo", QStringLiteral("S001"));
            if (sqlite3_step(insert) != SQLITE_DONE)
                state.SkipWithError("insert failed");
            benchmark::DoNotOptimize(sqlite3_last_insert_rowid(db));
            sqlite3_reset(insert);
            sqlite3_exec(db, "commit transaction", nullptr, nullptr, nullptr);
        }
        sqlite3_finalize(insert);

        sqlite3_stmt *query = nullptr;
        sqlite3_prepare_v2(db, "select  *  from MessageDto order by  time desc", -1, &query, nullptr);
        std::vector<RawMessage> records;
        while (sqlite3_step(query) == SQLITE_ROW) {
            records.push_back({sqlite3_column_int64(query, 0), columnText(query, 1), columnText(query, 2),
                               columnText(query, 3), columnText(query, 4), columnText(query, 5), columnText(query, 6)});
        }
        sqlite3_finalize(query);
        sqlite3_close(db);
        if (records.size() != messageCount)
            state.SkipWithError("query lost rows");
    }
}

BENCHMARK(BM_StoreInsertQuery)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawInsertQuery)->Unit(benchmark::kMillisecond);

const bool registered = RatioReporter::addPair({"10,000 messages: store / raw sqlite3", "BM_StoreInsertQuery", "BM_RawInsertQuery"});

} // namespace
