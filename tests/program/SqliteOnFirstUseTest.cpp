// The program's SQLite library comes with the first call into it (shell/program), and then
// serves the store as if linked in.
#include <QFile>
#include <gtest/gtest.h>

#include <sqlite3.h>

namespace {

bool sqliteMapped()
{
    // Reads the process's own memory map, where a mapped libsqlite3 shows up by its file name;
    // when the file cannot be opened the answer is false, the same as not mapped.
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libsqlite3");
}

TEST(SqliteOnFirstUse, TheFirstCallLoadsTheLibraryWhichThenServesEveryCall)
{
    // Must run before any sqlite3_ call: nothing here unmaps the library once it is in, so after
    // the first call this check could never pass again.
    ASSERT_FALSE(sqliteMapped()) << "this test program must not link the library";
    sqlite3 *database = nullptr;
    // ":memory:" keeps the database in memory and touches no file; as the first call into the
    // library this is the one expected to map it, which the next line checks.
    ASSERT_EQ(sqlite3_open_v2(":memory:", &database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr), SQLITE_OK);
    EXPECT_TRUE(sqliteMapped());
    sqlite3_busy_timeout(database, 100);
    ASSERT_EQ(sqlite3_exec(database, "CREATE TABLE m (id INTEGER PRIMARY KEY, title TEXT, score REAL, body BLOB, note)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);

    sqlite3_stmt *insert = nullptr;
    ASSERT_EQ(sqlite3_prepare_v3(database, "INSERT INTO m (title, score, body, note) VALUES (?, ?, ?, ?)", -1,
                                 SQLITE_PREPARE_PERSISTENT, &insert, nullptr),
              SQLITE_OK);
    EXPECT_EQ(sqlite3_bind_parameter_count(insert), 4);
    const char title[] = "通知";
    // sizeof counts the terminating zero of the array, hence the minus one: only the UTF-8 bytes
    // of the title are bound.
    sqlite3_bind_text64(insert, 1, title, sizeof title - 1, SQLITE_TRANSIENT, SQLITE_UTF8);
    sqlite3_bind_double(insert, 2, 2.5);
    sqlite3_bind_blob64(insert, 3, "\x01\x02", 2, SQLITE_TRANSIENT);
    sqlite3_bind_null(insert, 4);
    EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE);
    EXPECT_EQ(sqlite3_last_insert_rowid(database), 1);
    // Reset and clear_bindings together set every parameter back to NULL, so the second row
    // carries only its score, bound as the integer 7, and gets id 2.
    sqlite3_reset(insert);
    sqlite3_clear_bindings(insert);
    sqlite3_bind_int64(insert, 2, 7);
    EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE);
    sqlite3_finalize(insert);

    sqlite3_stmt *query = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(database, "SELECT id, title, score, body, note FROM m ORDER BY id", -1, &query, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(query), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_count(query), 5);
    EXPECT_STREQ(sqlite3_column_name(query, 1), "title");
    EXPECT_EQ(sqlite3_column_int(query, 0), 1);
    EXPECT_STREQ(reinterpret_cast<const char *>(sqlite3_column_text(query, 1)), title);
    EXPECT_EQ(sqlite3_column_double(query, 2), 2.5);
    ASSERT_EQ(sqlite3_column_bytes(query, 3), 2);
    // The second byte of the two-byte blob is compared, so a blob cut short or misread fails here.
    EXPECT_EQ(static_cast<const char *>(sqlite3_column_blob(query, 3))[1], '\x02');
    EXPECT_EQ(sqlite3_column_type(query, 4), SQLITE_NULL);
    ASSERT_EQ(sqlite3_step(query), SQLITE_ROW);
    // Row 2's score was bound as an integer, so it reads back as 7 through the 64-bit getter.
    EXPECT_EQ(sqlite3_column_int64(query, 2), 7);
    EXPECT_EQ(sqlite3_step(query), SQLITE_DONE);
    sqlite3_finalize(query);

    // The failure path must also pass through the loaded library: preparing against a missing
    // table returns SQLITE_ERROR and leaves its message on the connection.
    EXPECT_EQ(sqlite3_prepare_v2(database, "SELECT title FROM nowhere", -1, &query, nullptr), SQLITE_ERROR);
    EXPECT_EQ(sqlite3_errcode(database), SQLITE_ERROR);
    EXPECT_STREQ(sqlite3_errmsg(database), "no such table: nowhere");
    EXPECT_STREQ(sqlite3_errstr(SQLITE_BUSY), "database is locked");
    EXPECT_EQ(sqlite3_close_v2(database), SQLITE_OK);
}

} // namespace
