/*
 * Runs SQL written with ?1-style parameters over one libpq connection. Query rewrites the
 * placeholders, sends the values as text and copies the result into rows that no longer depend on
 * libpq's memory. The inTransaction_ flag, kept by Begin, Commit and Rollback, tells Query whether
 * it may reconnect a broken connection.
 */
#include "store/PostgresConnection.h"

#include <libpq-fe.h>

#include <cstdio>

namespace Corvane {

using Engine::Fail;
using Engine::Result;

namespace {

// ?1, ?2 ... become $1, $2 ...
std::string ToPostgres(std::string_view sql) {
    std::string out;
    out.reserve(sql.size());
    // Every '?' is replaced, even inside a quoted literal, so statements must use it for
    // parameters only.
    for (size_t i = 0; i < sql.size(); ++i) out += (sql[i] == '?' ? '$' : sql[i]);
    return out;
}

std::string ParamText(const SqlValue& value) {
    if (auto* n = std::get_if<int64_t>(&value)) return std::to_string(*n);
    if (auto* d = std::get_if<double>(&value)) {
        char buffer[64];
        // 17 significant digits bring back the same double when the text is parsed: 0.1 is sent as
        // 0.10000000000000001.
        std::snprintf(buffer, sizeof buffer, "%.17g", *d);
        return buffer;
    }
    if (auto* s = std::get_if<std::string>(&value)) return *s;
    // NULL ends here as an empty string; Query sends a null pointer in its place, so it stays
    // distinct from real empty text.
    return {};
}

}  // namespace

Result<std::unique_ptr<SqlConnection>> PostgresConnection::Open(const std::string& url) {
    PGconn* conn = PQconnectdb(url.c_str());
    // PQconnectdb hands back an object even when connecting fails, and it must still be finished.
    // Owning it before the status check frees it on each return.
    auto connection = std::make_unique<PostgresConnection>(conn);
    if (PQstatus(conn) != CONNECTION_OK)
        return Fail(std::string("postgresql: cannot connect: ") + PQerrorMessage(conn));
    TRY(connection->Exec("SET client_min_messages TO warning"));
    return std::unique_ptr<SqlConnection>(std::move(connection));
}

PostgresConnection::~PostgresConnection() {
    PQfinish(conn_);
}

Result<std::vector<SqlRow>> PostgresConnection::Query(std::string_view sql,
                                                      const std::vector<SqlValue>& params) {
    // A database restart breaks the connection; the next statement outside a transaction reconnects.
    if (PQstatus(conn_) == CONNECTION_BAD && !inTransaction_) PQreset(conn_);
    std::vector<std::string> texts;
    std::vector<const char*> values;
    texts.reserve(params.size());
    for (const SqlValue& p : params) texts.push_back(ParamText(p));
    // A second loop, because the pointers lead into texts, which must not change any more once
    // they are taken.
    for (size_t i = 0; i < params.size(); ++i)
        values.push_back(std::holds_alternative<std::nullptr_t>(params[i]) ? nullptr : texts[i].c_str());
    std::string statement = ToPostgres(sql);
    std::unique_ptr<PGresult, void (*)(PGresult*)> result(
        PQexecParams(conn_, statement.c_str(), static_cast<int>(values.size()), nullptr, values.data(),
                     nullptr, nullptr, 0),
        PQclear);
    // A null result, as when libpq runs out of memory, reads as a fatal error here, and the
    // message then comes from the connection.
    ExecStatusType status = PQresultStatus(result.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        const char* state = PQresultErrorField(result.get(), PG_DIAG_SQLSTATE);
        bool unique = state && std::string_view(state) == "23505";
        // Only the primary message: the detail may quote row values.
        const char* primary = PQresultErrorField(result.get(), PG_DIAG_MESSAGE_PRIMARY);
        // A unique violation starts with kUniqueViolation in place of "postgresql: ", which lets a
        // caller tell a duplicate key from other failures.
        return Fail((unique ? std::string(kUniqueViolation) : std::string("postgresql: ")) +
                    (primary ? primary : PQerrorMessage(conn_)));
    }
    std::vector<SqlRow> rows;
    for (int r = 0; r < PQntuples(result.get()); ++r) {
        SqlRow row;
        for (int c = 0; c < PQnfields(result.get()); ++c) {
            // PQgetvalue gives an empty string for NULL too, so NULL has to be asked for first.
            // Values are copied because PQclear frees them on return.
            if (PQgetisnull(result.get(), r, c))
                row.emplace_back(nullptr);
            else
                row.emplace_back(std::string(PQgetvalue(result.get(), r, c),
                                             static_cast<size_t>(PQgetlength(result.get(), r, c))));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

Result<> PostgresConnection::Begin(TransactionKind kind) {
    // Commits wait for the disk in every kind (the server's synchronous_commit).
    TRY(Exec(kind == TransactionKind::Read ? "BEGIN READ ONLY" : "BEGIN"));
    // Set only once BEGIN has succeeded, so a failed one doesn't keep Query from reconnecting.
    inTransaction_ = true;
    return Engine::Ok();
}

Result<> PostgresConnection::Commit() {
    inTransaction_ = false;
    return Exec("COMMIT");
}

void PostgresConnection::Rollback() {
    // The server's own state is checked as well, for a transaction still open after the flag was
    // cleared. The flag drops only after ROLLBACK, whose failure is ignored; from then on Query
    // may reconnect.
    if (inTransaction_ || PQtransactionStatus(conn_) != PQTRANS_IDLE) (void)Exec("ROLLBACK");
    inTransaction_ = false;
}

}  // namespace Corvane
