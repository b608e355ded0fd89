#pragma once
// SqliteConnection: one SQLite database file in WAL mode. Ledger transactions run with full sync, so
// that a committed payout survives a power cut; other writes with normal sync, which in WAL mode
// survives a crash of the program. Writers wait for each other (busy time-out) instead of failing.
#include <memory>
#include <string>

#include "store/SqlConnection.h"

struct sqlite3;

namespace Corvane {

class SqliteConnection : public SqlConnection {
public:
    static Engine::Result<std::unique_ptr<SqlConnection>> Open(const std::string& path);
    explicit SqliteConnection(sqlite3* db) : db_(db) {}  // takes ownership
    ~SqliteConnection() override;

    SqlDialect Dialect() const override { return SqlDialect::Sqlite; }
    Engine::Result<std::vector<SqlRow>> Query(std::string_view sql,
                                              const std::vector<SqlValue>& params) override;
    Engine::Result<> Begin(TransactionKind kind) override;
    Engine::Result<> Commit() override;
    void Rollback() override;

private:
    Engine::Result<> Error(std::string_view what) const;
    sqlite3* db_;
    bool fullSync_ = true;
};

}  // namespace Corvane
