#pragma once
// SqliteConnection: one SQLite database file in WAL mode. Ledger transactions run with full sync, so
// that a committed payout survives a power cut; other writes with normal sync, which in WAL mode
// survives a crash of the program. Writers wait for each other (busy time-out) instead of failing.
// Each connection keeps its statements prepared.
#include <memory>
#include <string>
#include <unordered_map>

#include "store/SqlConnection.h"

struct sqlite3;
struct sqlite3_stmt;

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
    using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;
    struct TextHash : std::hash<std::string_view> {
        using is_transparent = void;
    };
    // Statements are prepared once per connection; the store's statement texts are few and fixed.
    Engine::Result<sqlite3_stmt*> Prepared(std::string_view sql);
    Engine::Result<> Error(std::string_view what) const;
    sqlite3* db_;
    std::unordered_map<std::string, Statement, TextHash, std::equal_to<>> statements_;
    bool fullSync_ = true;
};

}  // namespace Corvane
