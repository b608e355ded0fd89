#pragma once
// PostgresConnection: one libpq connection. Parameters are sent apart from the statement text and
// values come back as text, converted by the store's readers.
#include <memory>
#include <string>

#include "store/SqlConnection.h"

struct pg_conn;

namespace Corvane {

class PostgresConnection : public SqlConnection {
public:
    static Engine::Result<std::unique_ptr<SqlConnection>> Open(const std::string& url);
    explicit PostgresConnection(pg_conn* conn) : conn_(conn) {}  // takes ownership
    ~PostgresConnection() override;

    SqlDialect Dialect() const override { return SqlDialect::Postgres; }
    Engine::Result<std::vector<SqlRow>> Query(std::string_view sql,
                                              const std::vector<SqlValue>& params) override;
    Engine::Result<> Begin(TransactionKind kind) override;
    Engine::Result<> Commit() override;
    void Rollback() override;

private:
    pg_conn* conn_;
    bool inTransaction_ = false;
};

}  // namespace Corvane
