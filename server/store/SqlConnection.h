#pragma once
// SqlConnection: the little the store needs from a database connection. Statements are written once
// for both backends with ?1, ?2 ... parameters. Begin opens a transaction: a read sees one snapshot
// and takes no lock; a write holds the write lock (SQLite) or can lock rows (PostgreSQL, "FOR UPDATE"
// from ForUpdate()); a ledger write is also flushed to the disk before its commit returns.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/io/Result.h"

namespace Corvane {

using SqlValue = std::variant<std::nullptr_t, int64_t, double, std::string>;
using SqlRow = std::vector<SqlValue>;

enum class SqlDialect { Sqlite, Postgres };
enum class TransactionKind { Read, Write, Ledger };

// Errors from a unique key start with this text, so that callers can tell a lost race.
inline constexpr std::string_view kUniqueViolation = "unique violation: ";

class SqlConnection {
public:
    virtual ~SqlConnection() = default;
    virtual SqlDialect Dialect() const = 0;
    virtual Engine::Result<std::vector<SqlRow>> Query(std::string_view sql,
                                                      const std::vector<SqlValue>& params) = 0;
    virtual Engine::Result<> Begin(TransactionKind kind) = 0;
    virtual Engine::Result<> Commit() = 0;
    virtual void Rollback() = 0;

    Engine::Result<> Exec(std::string_view sql, const std::vector<SqlValue>& params = {}) {
        TRY(Query(sql, params));
        return Engine::Ok();
    }
    const char* ForUpdate() const { return Dialect() == SqlDialect::Postgres ? " FOR UPDATE" : ""; }
};

bool IsUniqueViolation(const std::string& error);
int64_t AsInt(const SqlValue& value);
double AsDouble(const SqlValue& value);
std::string AsText(const SqlValue& value);

}  // namespace Corvane
