// A piece of work on the state file that fails ends in an error the caller can answer, even when
// SQLite has already undone the work on its own (a full disk, a statement that rolls back).

#include "Sql.h"

#include <gtest/gtest.h>

TEST(Transaction, WorkSQLiteUndidItselfEndsInAnErrorNotAnAbort)
{
    Database db(":memory:");
    db.execScript("CREATE TABLE t (id INTEGER PRIMARY KEY)");
    db.exec("INSERT INTO t VALUES (1)");
    EXPECT_THROW(
        {
            Transaction work(db);
            db.exec("INSERT INTO t VALUES (2)");
            db.exec("INSERT OR ROLLBACK INTO t VALUES (1)");
        },
        SqlError);
    EXPECT_EQ(db.scalarInt("SELECT COUNT(*) FROM t"), 1);
    // The state file takes the next piece of work as ever.
    Transaction next(db);
    db.exec("INSERT INTO t VALUES (3)");
    next.commit();
    EXPECT_EQ(db.scalarInt("SELECT COUNT(*) FROM t"), 2);
}
