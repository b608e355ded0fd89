/*
 * Runs the store's SQL on one SQLite handle. Query takes a compiled statement from Prepared's
 * cache, binds the parameters, copies the rows out and resets the statement; Exec, and through it
 * Begin, Commit and Rollback, takes the same path. The handle is opened without SQLite's own
 * mutex, so one thread at a time may use a connection, which SqlStore's leasing provides.
 */
#include "store/SqliteConnection.h"

#include <sqlite3.h>

#include <chrono>
#include <thread>

namespace Corvane {

using Engine::Fail;
using Engine::Result;

Result<std::unique_ptr<SqlConnection>> SqliteConnection::Open(const std::string& path) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // Takes ownership before the check, since SQLite usually hands back a handle even when opening
    // fails, and it must be closed.
    auto connection = std::make_unique<SqliteConnection>(db);
    if (rc != SQLITE_OK) return Fail("sqlite: cannot open " + path + ": " + sqlite3_errmsg(db));
    sqlite3_busy_timeout(db, 10000);
    // Several nodes opening a new file at once can meet a lock that SQLite reports at once instead of
    // waiting (its WAL recovery path skips the busy handler), so switching to WAL is retried briefly.
    Result<> wal = connection->Exec("PRAGMA journal_mode=WAL");
    // Waits about 2 seconds at most, 100 times 20 ms; other errors end the loop at once.
    for (int attempt = 0; !wal && sqlite3_errcode(db) == SQLITE_BUSY && attempt < 100; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        wal = connection->Exec("PRAGMA journal_mode=WAL");
    }
    TRY(std::move(wal));
    TRY(connection->Exec("PRAGMA synchronous=FULL"));
    // SQLite keeps this setting per connection, so it is set on each open.
    TRY(connection->Exec("PRAGMA foreign_keys=ON"));
    return std::unique_ptr<SqlConnection>(std::move(connection));
}

SqliteConnection::~SqliteConnection() {
    // Statements are finalized first; otherwise sqlite3_close_v2 would keep the database open
    // until they are.
    statements_.clear();
    sqlite3_close_v2(db_);
}

Result<> SqliteConnection::Error(std::string_view what) const {
    int code = sqlite3_extended_errcode(db_);
    // The prefix is what IsUniqueViolation looks for, and so what makes InTransaction retry.
    std::string prefix = (code == SQLITE_CONSTRAINT_UNIQUE || code == SQLITE_CONSTRAINT_PRIMARYKEY)
                             ? std::string(kUniqueViolation)
                             : std::string("sqlite: ");
    return Fail(prefix + std::string(what) + ": " + sqlite3_errmsg(db_));
}

Result<sqlite3_stmt*> SqliteConnection::Prepared(std::string_view sql) {
    auto found = statements_.find(sql);
    if (found != statements_.end()) return found->second.get();
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &raw,
                           nullptr) != SQLITE_OK)
        return ErrorOf(Error("prepare"));
    // Cached by SQL text until the connection closes, so values belong in parameters, not in the
    // text. The key is a copy because callers pass temporary strings.
    statements_.emplace(std::string(sql), Statement(raw, sqlite3_finalize));
    return raw;
}

Result<std::vector<SqlRow>> SqliteConnection::Query(std::string_view sql,
                                                    const std::vector<SqlValue>& params) {
    sqlite3_stmt* raw = TRY(Prepared(sql));
    // A cached statement is reset after each use, so that it holds no read snapshot open.
    std::unique_ptr<sqlite3_stmt, void (*)(sqlite3_stmt*)> resetAfter(raw, [](sqlite3_stmt* s) {
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    });
    for (size_t i = 0; i < params.size(); ++i) {
        int index = static_cast<int>(i + 1);
        const SqlValue& value = params[i];
        if (auto* n = std::get_if<int64_t>(&value))
            sqlite3_bind_int64(raw, index, *n);
        else if (auto* d = std::get_if<double>(&value))
            sqlite3_bind_double(raw, index, *d);
        else if (auto* s = std::get_if<std::string>(&value))
            sqlite3_bind_text(raw, index, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
        else
            sqlite3_bind_null(raw, index);
    }
    std::vector<SqlRow> rows;
    for (;;) {
        int rc = sqlite3_step(raw);
        if (rc == SQLITE_DONE) break;
        // The message is built before resetAfter runs, while it still describes this step.
        if (rc != SQLITE_ROW) return ErrorOf(Error("step"));
        SqlRow row;
        for (int c = 0; c < sqlite3_column_count(raw); ++c) {
            switch (sqlite3_column_type(raw, c)) {
                case SQLITE_INTEGER:
                    row.emplace_back(static_cast<int64_t>(sqlite3_column_int64(raw, c)));
                    break;
                case SQLITE_FLOAT:
                    row.emplace_back(sqlite3_column_double(raw, c));
                    break;
                case SQLITE_NULL:
                    row.emplace_back(nullptr);
                    break;
                default:
                    row.emplace_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(raw, c)),
                                                 static_cast<size_t>(sqlite3_column_bytes(raw, c))));
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

Result<> SqliteConnection::Begin(TransactionKind kind) {
    if (kind == TransactionKind::Read) return Exec("BEGIN");
    bool full = kind == TransactionKind::Ledger;
    // Set before BEGIN because SQLite refuses to change it inside a transaction. The flag follows
    // only on success, so it matches the real setting.
    if (full != fullSync_) {
        TRY(Exec(full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL"));
        fullSync_ = full;
    }
    // Takes the write lock at the start, so a transaction that reads first cannot fail later when
    // it turns to writing.
    return Exec("BEGIN IMMEDIATE");
}

Result<> SqliteConnection::Commit() {
    return Exec("COMMIT");
}

void SqliteConnection::Rollback() {
    // SQLite ends the transaction itself on some errors, and ROLLBACK would then fail.
    if (!sqlite3_get_autocommit(db_)) (void)Exec("ROLLBACK");
}

}  // namespace Corvane
