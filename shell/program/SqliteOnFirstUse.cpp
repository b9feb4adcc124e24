// The program loads the SQLite library with its first call into it, not at start: a start to the
// login screen stores nothing, and a library linked in is mapped, bound and set up at start all
// the same (about 0.25 MB resident). The store's code calls the C API as usual and finds these
// definitions, which look the library's own functions up once and call them. Only the functions
// the store calls are here: were one missing, the link would take it from the library itself,
// which a start would then load again (StartOnX's test of what a start maps says so). Linked
// into the staffride program alone; tests and tools link the library as usual.
#include <QLibrary>
#include <QtDebug>

// Kept out of the program's exported names, so that the library, once loaded, calls its own.
#pragma GCC visibility push(hidden)
#include <sqlite3.h>

namespace {

struct Sqlite
{
    decltype(&::sqlite3_open_v2) openV2 = nullptr;
    decltype(&::sqlite3_close_v2) closeV2 = nullptr;
    decltype(&::sqlite3_busy_timeout) busyTimeout = nullptr;
    decltype(&::sqlite3_errcode) errcode = nullptr;
    decltype(&::sqlite3_errmsg) errmsg = nullptr;
    decltype(&::sqlite3_errstr) errstr = nullptr;
    decltype(&::sqlite3_exec) exec = nullptr;
    decltype(&::sqlite3_last_insert_rowid) lastInsertRowid = nullptr;
    decltype(&::sqlite3_prepare_v2) prepareV2 = nullptr;
    decltype(&::sqlite3_prepare_v3) prepareV3 = nullptr;
    decltype(&::sqlite3_step) step = nullptr;
    decltype(&::sqlite3_reset) reset = nullptr;
    decltype(&::sqlite3_finalize) finalize = nullptr;
    decltype(&::sqlite3_clear_bindings) clearBindings = nullptr;
    decltype(&::sqlite3_bind_parameter_count) bindParameterCount = nullptr;
    decltype(&::sqlite3_bind_null) bindNull = nullptr;
    decltype(&::sqlite3_bind_int64) bindInt64 = nullptr;
    decltype(&::sqlite3_bind_double) bindDouble = nullptr;
    decltype(&::sqlite3_bind_text64) bindText64 = nullptr;
    decltype(&::sqlite3_bind_blob64) bindBlob64 = nullptr;
    decltype(&::sqlite3_column_count) columnCount = nullptr;
    decltype(&::sqlite3_column_name) columnName = nullptr;
    decltype(&::sqlite3_column_type) columnType = nullptr;
    decltype(&::sqlite3_column_int) columnInt = nullptr;
    decltype(&::sqlite3_column_int64) columnInt64 = nullptr;
    decltype(&::sqlite3_column_double) columnDouble = nullptr;
    decltype(&::sqlite3_column_text) columnText = nullptr;
    decltype(&::sqlite3_column_blob) columnBlob = nullptr;
    decltype(&::sqlite3_column_bytes) columnBytes = nullptr;
};

QByteArray &loadError()
{
    static QByteArray error;
    return error;
}

// Without the library no database can be opened. The store hears it as a failure that says
// nothing about its file (SQLITE_NOMEM: the file is not set aside as damaged) and shows why;
// nothing else can be called without an open database.
int openWithoutLibrary(const char *, sqlite3 **database, int, const char *)
{
    *database = nullptr;
    return SQLITE_NOMEM;
}
int closeWithoutLibrary(sqlite3 *)
{
    return SQLITE_OK;
}
const char *errstrWithoutLibrary(int)
{
    return loadError().constData();
}
const char *errmsgWithoutLibrary(sqlite3 *)
{
    return loadError().constData();
}
int errcodeWithoutLibrary(sqlite3 *)
{
    return SQLITE_NOMEM;
}

template <typename Function>
bool resolve(QLibrary &library, const char *name, Function *function)
{
    *function = reinterpret_cast<Function>(library.resolve(name));
    return *function != nullptr;
}

// Loaded once, with the first call, and kept to the end.
const Sqlite &sqlite()
{
    static const Sqlite loaded = [] {
        static QLibrary library(QStringLiteral("sqlite3"), 0);
        Sqlite api;
        const bool resolved = library.load() && resolve(library, "sqlite3_open_v2", &api.openV2)
            && resolve(library, "sqlite3_close_v2", &api.closeV2)
            && resolve(library, "sqlite3_busy_timeout", &api.busyTimeout)
            && resolve(library, "sqlite3_errcode", &api.errcode) && resolve(library, "sqlite3_errmsg", &api.errmsg)
            && resolve(library, "sqlite3_errstr", &api.errstr) && resolve(library, "sqlite3_exec", &api.exec)
            && resolve(library, "sqlite3_last_insert_rowid", &api.lastInsertRowid)
            && resolve(library, "sqlite3_prepare_v2", &api.prepareV2)
            && resolve(library, "sqlite3_prepare_v3", &api.prepareV3) && resolve(library, "sqlite3_step", &api.step)
            && resolve(library, "sqlite3_reset", &api.reset) && resolve(library, "sqlite3_finalize", &api.finalize)
            && resolve(library, "sqlite3_clear_bindings", &api.clearBindings)
            && resolve(library, "sqlite3_bind_parameter_count", &api.bindParameterCount)
            && resolve(library, "sqlite3_bind_null", &api.bindNull)
            && resolve(library, "sqlite3_bind_int64", &api.bindInt64)
            && resolve(library, "sqlite3_bind_double", &api.bindDouble)
            && resolve(library, "sqlite3_bind_text64", &api.bindText64)
            && resolve(library, "sqlite3_bind_blob64", &api.bindBlob64)
            && resolve(library, "sqlite3_column_count", &api.columnCount)
            && resolve(library, "sqlite3_column_name", &api.columnName)
            && resolve(library, "sqlite3_column_type", &api.columnType)
            && resolve(library, "sqlite3_column_int", &api.columnInt)
            && resolve(library, "sqlite3_column_int64", &api.columnInt64)
            && resolve(library, "sqlite3_column_double", &api.columnDouble)
            && resolve(library, "sqlite3_column_text", &api.columnText)
            && resolve(library, "sqlite3_column_blob", &api.columnBlob)
            && resolve(library, "sqlite3_column_bytes", &api.columnBytes);
        if (resolved)
            return api;
        loadError() = "the SQLite library cannot be used: " + library.errorString().toUtf8();
        qWarning().noquote() << loadError();
        Sqlite missing;
        missing.openV2 = openWithoutLibrary;
        missing.closeV2 = closeWithoutLibrary;
        missing.errstr = errstrWithoutLibrary;
        missing.errmsg = errmsgWithoutLibrary;
        missing.errcode = errcodeWithoutLibrary;
        return missing;
    }();
    return loaded;
}

} // namespace

extern "C" {

int sqlite3_open_v2(const char *filename, sqlite3 **database, int flags, const char *vfs)
{
    return sqlite().openV2(filename, database, flags, vfs);
}

int sqlite3_close_v2(sqlite3 *database)
{
    return sqlite().closeV2(database);
}

int sqlite3_busy_timeout(sqlite3 *database, int milliseconds)
{
    return sqlite().busyTimeout(database, milliseconds);
}

int sqlite3_errcode(sqlite3 *database)
{
    return sqlite().errcode(database);
}

const char *sqlite3_errmsg(sqlite3 *database)
{
    return sqlite().errmsg(database);
}

const char *sqlite3_errstr(int code)
{
    return sqlite().errstr(code);
}

int sqlite3_exec(sqlite3 *database, const char *sql, int (*callback)(void *, int, char **, char **), void *context,
                 char **error)
{
    return sqlite().exec(database, sql, callback, context, error);
}

sqlite3_int64 sqlite3_last_insert_rowid(sqlite3 *database)
{
    return sqlite().lastInsertRowid(database);
}

int sqlite3_prepare_v2(sqlite3 *database, const char *sql, int bytes, sqlite3_stmt **statement, const char **tail)
{
    return sqlite().prepareV2(database, sql, bytes, statement, tail);
}

int sqlite3_prepare_v3(sqlite3 *database, const char *sql, int bytes, unsigned int flags, sqlite3_stmt **statement,
                       const char **tail)
{
    return sqlite().prepareV3(database, sql, bytes, flags, statement, tail);
}

int sqlite3_step(sqlite3_stmt *statement)
{
    return sqlite().step(statement);
}

int sqlite3_reset(sqlite3_stmt *statement)
{
    return sqlite().reset(statement);
}

int sqlite3_finalize(sqlite3_stmt *statement)
{
    return sqlite().finalize(statement);
}

int sqlite3_clear_bindings(sqlite3_stmt *statement)
{
    return sqlite().clearBindings(statement);
}

int sqlite3_bind_parameter_count(sqlite3_stmt *statement)
{
    return sqlite().bindParameterCount(statement);
}

int sqlite3_bind_null(sqlite3_stmt *statement, int index)
{
    return sqlite().bindNull(statement, index);
}

int sqlite3_bind_int64(sqlite3_stmt *statement, int index, sqlite3_int64 value)
{
    return sqlite().bindInt64(statement, index, value);
}

int sqlite3_bind_double(sqlite3_stmt *statement, int index, double value)
{
    return sqlite().bindDouble(statement, index, value);
}

int sqlite3_bind_text64(sqlite3_stmt *statement, int index, const char *text, sqlite3_uint64 bytes,
                        void (*release)(void *), unsigned char encoding)
{
    return sqlite().bindText64(statement, index, text, bytes, release, encoding);
}

int sqlite3_bind_blob64(sqlite3_stmt *statement, int index, const void *data, sqlite3_uint64 bytes,
                        void (*release)(void *))
{
    return sqlite().bindBlob64(statement, index, data, bytes, release);
}

int sqlite3_column_count(sqlite3_stmt *statement)
{
    return sqlite().columnCount(statement);
}

const char *sqlite3_column_name(sqlite3_stmt *statement, int column)
{
    return sqlite().columnName(statement, column);
}

int sqlite3_column_type(sqlite3_stmt *statement, int column)
{
    return sqlite().columnType(statement, column);
}

int sqlite3_column_int(sqlite3_stmt *statement, int column)
{
    return sqlite().columnInt(statement, column);
}

sqlite3_int64 sqlite3_column_int64(sqlite3_stmt *statement, int column)
{
    return sqlite().columnInt64(statement, column);
}

double sqlite3_column_double(sqlite3_stmt *statement, int column)
{
    return sqlite().columnDouble(statement, column);
}

const unsigned char *sqlite3_column_text(sqlite3_stmt *statement, int column)
{
    return sqlite().columnText(statement, column);
}

const void *sqlite3_column_blob(sqlite3_stmt *statement, int column)
{
    return sqlite().columnBlob(statement, column);
}

int sqlite3_column_bytes(sqlite3_stmt *statement, int column)
{
    return sqlite().columnBytes(statement, column);
}

} // extern "C"

#pragma GCC visibility pop
