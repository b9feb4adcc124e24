// Storing 10,000 messages through the object store, one exclusive transaction per row as the
// store must, against the same statements and transactions written by hand on the SQLite C API.
// Both sides run alternately on fresh files, several times, and the medians are compared.
#include "BenchReport.h"
#include "PairedRun.h"

#include "core/store/FmormDatabase.h"
#include "core/store/MessageDto.h"

#include <QDir>
#include <QTemporaryDir>
#include <iostream>
#include <sqlite3.h>

namespace {

// Ten thousand rows per run; the raw side inserts exactly this many as well, so the two counts can
// be checked against it.
constexpr int messageCount = 10000;
// An odd count, so the median of each side is one measured run rather than the mean of two.
constexpr int repetitions = 9;

// On a memory-backed folder where there is one, so the disk's flush time does not drown the
// difference being measured.
QString benchFolder()
{
    return QDir("/dev/shm").exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
}

// Spreads the index over a day's clock time, wrapping every 86,400 rows. For example, i = 3725
// gives 3725/3600 = 1 hour, 3725/60 % 60 = 2 minutes and 3725 % 60 = 5 seconds, which yields
// "…01:02:05".
QString timeOf(int i)
{
    return QStringLiteral("2026-12-14 %1:%2:%3")
        .arg(i / 3600 % 24, 2, 10, QLatin1Char('0'))
        .arg(i / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(i % 60, 2, 10, QLatin1Char('0'));
}

int storeMessages()
{
    // QTemporaryDir removes the folder and the database in it when it goes out of scope, so each
    // run starts on a new file.
    QTemporaryDir dir(benchFolder() + "/staffride-bench-XXXXXX");
    FmormDatabase database(QDir(dir.path()).filePath("wynDb"));
    int stored = 0;
    for (int i = 0; i < messageCount; ++i) {
        MessageDto message;
        message.title = QStringLiteral("title %1").arg(i);
        message.time = timeOf(i);
        message.msg = QStringLiteral("message body %1").arg(i);
        message.read = QStringLiteral("0");
        message.staffNo = QStringLiteral("S001");
        // Counts a row only when save() reports success and the message came back with a valid id.
        stored += database.save(&message) && message.id.isValid();
    }
    return stored;
}

// Finds the parameter by its name. SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed
// because the UTF-8 buffer dies when this function returns.
void bindText(sqlite3_stmt *statement, const char *name, const QString &value)
{
    const QByteArray text = value.toUtf8();
    sqlite3_bind_text(statement, sqlite3_bind_parameter_index(statement, name), text.constData(),
                      static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

int storeMessagesRaw()
{
    QTemporaryDir dir(benchFolder() + "/staffride-bench-XXXXXX");
    sqlite3 *db = nullptr;
    // Open results are not checked. A failure would show up as a stored count below messageCount.
    sqlite3_open_v2(QDir(dir.path()).filePath("wynDb").toUtf8().constData(), &db,
                    SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    // The table also has a url column, which the insert below never binds, so it stays NULL.
    sqlite3_exec(db,
                 "CREATE TABLE IF NOT EXISTS  MessageDto(id   INTEGER PRIMARY KEY AUTOINCREMENT,title   TEXT,"
                 "time   TEXT,msg   TEXT,url   TEXT,read   TEXT,staffNo   TEXT)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt *insert = nullptr;
    // Prepared once and reused for every row, with its bindings reset between rows.
    sqlite3_prepare_v2(db,
                       "INSERT INTO MessageDto(title,time,msg,read,staffNo) VALUES ( "
                       ":title,:time,:msg,:read,:staffNo)",
                       -1, &insert, nullptr);
    int stored = 0;
    for (int i = 0; i < messageCount; ++i) {
        sqlite3_exec(db, "begin exclusive transaction", nullptr, nullptr, nullptr);
        bindText(insert, ":title", QStringLiteral("title %1").arg(i));
        bindText(insert, ":time", timeOf(i));
        bindText(insert, ":msg", QStringLiteral("message body %1").arg(i));
        bindText(insert, ":read", QStringLiteral("0"));
        bindText(insert, ":staffNo", QStringLiteral("S001"));
        const bool inserted = sqlite3_step(insert) == SQLITE_DONE;
        // Read before the commit, while the row just inserted is still the connection's last one.
        const sqlite3_int64 id = sqlite3_last_insert_rowid(db);
        // The statement is reset and its bindings cleared before the commit, so it is no longer
        // stepping when the transaction ends and the next row binds afresh.
        sqlite3_reset(insert);
        sqlite3_clear_bindings(insert);
        stored += sqlite3_exec(db, "commit transaction", nullptr, nullptr, nullptr) == SQLITE_OK && inserted && id > 0;
    }
    // The statement is finalized before the connection is closed, because sqlite3_close refuses to
    // close a connection that still has prepared statements.
    sqlite3_finalize(insert);
    sqlite3_close(db);
    return stored;
}

void runStorePair()
{
    int stored = 0, storedRaw = 0;
    // The store runs as the measured side and raw SQLite as the baseline. Each lambda overwrites
    // its count, so only the last run's counts survive.
    const PairedRun::Times times = PairedRun::alternate(
        repetitions, [&] { stored = storeMessages(); }, [&] { storedRaw = storeMessagesRaw(); });
    std::cout << "\nstore 10,000 messages, one transaction each (" << repetitions << " alternate runs, median): store "
              << PairedRun::median(times.measured) << " ms, raw sqlite3 " << PairedRun::median(times.baseline)
              << " ms, ratio " << BenchReport::ratio(times.ratio()) << "\n";
    // Reports lost rows only for that last pair of runs.
    if (stored != messageCount || storedRaw != messageCount)
        std::cout << "  rows lost: store " << stored << ", raw " << storedRaw << "\n";
    // Records every run's ratio under this label, along with the baseline's description and the
    // target the ratio is held to.
    BenchReport::addRatios("store 10,000 messages, one exclusive transaction per row", times.ratios(),
                           "raw sqlite3, same statements, same transactions", "<= 1.10x");
}

// Registers the pair under this name during static initialization, before main runs.
const bool registered = PairedRun::add("Store_10000MessagesPaired", runStorePair);

} // namespace
