/*
 * Brings a database from its recorded schema version to the last one in the list. Migrate takes
 * the PostgreSQL lock where there is one, and MigrateLocked then reads the version, runs the later
 * steps in order and records each, all in one transaction. Both databases can roll back schema
 * changes, so a failed step leaves the schema as it was before the call.
 */
#include "store/Migrations.h"

#include <string>
#include <vector>

namespace Corvane {
namespace {

using Engine::Fail;
using Engine::Result;

struct Migration {
    int64_t version;
    std::vector<const char*> statements;  // @ID@ is the dialect's auto-numbered key column
};

// Versions must rise down the list, since LatestSchemaVersion takes the last entry and the steps
// run in list order. Databases that have recorded a step skip it, so an edit to that step never
// reaches them; a change needs a new entry at the end. In step 1, request_id may be NULL, and
// NULLs don't collide in a UNIQUE constraint, so one user can have several cash-outs without a
// request id.
const std::vector<Migration>& All() {
    static const std::vector<Migration> migrations = {
        {1,
         {
             "CREATE TABLE users (user_id TEXT PRIMARY KEY, facebook_id TEXT UNIQUE, version BIGINT NOT "
             "NULL, "
             "coin BIGINT NOT NULL, dollar DOUBLE PRECISION NOT NULL, ads BIGINT NOT NULL, user_name TEXT "
             "NOT NULL, "
             "avatar TEXT NOT NULL, game_data TEXT NOT NULL, created_at BIGINT NOT NULL, updated_at BIGINT "
             "NOT NULL)",
             "CREATE TABLE devices (device_id TEXT PRIMARY KEY, user_id TEXT NOT NULL REFERENCES "
             "users(user_id), "
             "linked_at BIGINT NOT NULL, hold_until BIGINT NOT NULL)",
             "CREATE TABLE tokens (token_hash TEXT PRIMARY KEY, user_id TEXT NOT NULL REFERENCES "
             "users(user_id), "
             "device_id TEXT NOT NULL, created_at BIGINT NOT NULL, last_used BIGINT NOT NULL)",
             "CREATE INDEX tokens_by_user ON tokens(user_id)",
             "CREATE TABLE cashouts (id @ID@, user_id TEXT NOT NULL REFERENCES users(user_id), request_id "
             "TEXT, "
             "kind BIGINT NOT NULL, amount DOUBLE PRECISION NOT NULL, email TEXT NOT NULL, game_id TEXT NOT "
             "NULL, "
             "status TEXT NOT NULL, created_at BIGINT NOT NULL, decided_at BIGINT NOT NULL, "
             "UNIQUE (user_id, request_id))",
             "CREATE INDEX cashouts_by_status ON cashouts(status)",
             "CREATE TABLE lotto_draws (draw_time BIGINT PRIMARY KEY, numbers TEXT NOT NULL, "
             "reward_type BIGINT NOT NULL, reward_count BIGINT NOT NULL)",
             "CREATE TABLE lotto_next (slot BIGINT PRIMARY KEY, numbers TEXT NOT NULL)",
             "CREATE TABLE scores (period_end BIGINT NOT NULL, user_id TEXT NOT NULL REFERENCES "
             "users(user_id), "
             "score BIGINT NOT NULL, PRIMARY KEY (period_end, user_id))",
         }},
        // The operator console: who decided a payout, and the audit log of operators' actions.
        {2,
         {
             "ALTER TABLE cashouts ADD COLUMN decided_by TEXT NOT NULL DEFAULT ''",
             "CREATE TABLE audit_log (id @ID@, at BIGINT NOT NULL, actor TEXT NOT NULL, action TEXT NOT "
             "NULL, target TEXT NOT NULL, detail TEXT NOT NULL, client TEXT NOT NULL)",
             "CREATE INDEX audit_log_by_at ON audit_log(at)",
         }},
        // The leaderboard and the raffle read a period's best few scores on every request; without
        // this they sorted every player's score of the period each time.
        {3,
         {
             "CREATE INDEX scores_by_rank ON scores(period_end, score DESC, user_id)",
         }},
    };
    return migrations;
}

std::string ForDialect(std::string statement, SqlDialect dialect) {
    // SQLite accepts AUTOINCREMENT only on a column typed exactly INTEGER PRIMARY KEY, while
    // PostgreSQL draws the numbers from the sequence behind BIGSERIAL.
    const std::string id =
        dialect == SqlDialect::Postgres ? "BIGSERIAL PRIMARY KEY" : "INTEGER PRIMARY KEY AUTOINCREMENT";
    size_t at = statement.find("@ID@");
    // Only the first @ID@ is replaced, so a statement can hold one such column; statements without
    // it pass unchanged.
    if (at != std::string::npos) statement.replace(at, 4, id);
    return statement;
}

// Any fixed number shared by every node of one service.
constexpr int64_t kMigrationLock = 0x636f7276616e65;

Result<> MigrateLocked(SqlConnection& c) {
    TRY(c.Begin(TransactionKind::Ledger));
    // Rolls back before reporting. After an error PostgreSQL refuses further statements until the
    // transaction ends, and that would include the unlock in Migrate.
    auto fail = [&](std::string why) -> Result<> {
        c.Rollback();
        return Fail(std::move(why));
    };
    auto created = c.Exec("CREATE TABLE IF NOT EXISTS schema_version (version BIGINT NOT NULL)");
    if (!created) return fail(created.error);
    // Each applied step adds its own row, so the maximum is the current version. On an empty table
    // MAX still returns one row, holding NULL, and a new database depends on AsInt reading that as
    // 0.
    auto rows = c.Query("SELECT MAX(version) FROM schema_version", {});
    if (!rows) return fail(rows.error);
    int64_t current = rows->empty() ? 0 : AsInt((*rows)[0][0]);
    if (current > LatestSchemaVersion())
        return fail("database schema " + std::to_string(current) + " is newer than this program's " +
                    std::to_string(LatestSchemaVersion()) + "; run a newer corvane-server");
    for (const Migration& m : All()) {
        // At version 1, step 1 is skipped and steps 2 and 3 run; at the latest version nothing
        // runs and the commit changes no tables.
        if (m.version <= current) continue;
        // PostgreSQL takes a single command per parameterized call, so each list entry must hold
        // just one statement.
        for (const char* statement : m.statements) {
            auto done = c.Exec(ForDialect(statement, c.Dialect()));
            if (!done) return fail("migration " + std::to_string(m.version) + ": " + done.error);
        }
        auto noted = c.Exec("INSERT INTO schema_version (version) VALUES (?1)", {m.version});
        if (!noted) return fail(noted.error);
    }
    return c.Commit();
}

}  // namespace

int64_t LatestSchemaVersion() {
    return All().back().version;
}

Result<> Migrate(SqlConnection& connection) {
    if (connection.Dialect() != SqlDialect::Postgres) return MigrateLocked(connection);
    // Taken before the transaction begins, so a waiting node reads the version only after the
    // first node has finished, and finds the steps already recorded.
    TRY(connection.Exec("SELECT pg_advisory_lock(?1)", {kMigrationLock}));
    Result<> migrated = MigrateLocked(connection);
    (void)connection.Exec("SELECT pg_advisory_unlock(?1)", {kMigrationLock});
    // The advisory lock belongs to the session and outlives the commit, hence the explicit unlock
    // above. Its result is dropped so that the migration's own outcome is returned; if the
    // connection is lost, the server frees the lock.
    return migrated;
}

}  // namespace Corvane
