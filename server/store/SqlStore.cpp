/*
 * Keeps players, devices, tokens, scores, payouts, lotto draws and the audit log in SQL tables.
 * Public methods hand a lambda to InTransaction, which leases a connection, begins, runs the
 * lambda, commits or rolls back, and returns the connection. Open sets dialect_ before handing out
 * the store, so it is read without a lock, while idle_ is guarded by mutex_. Payout money moves in
 * two steps: CashOut debits the player and writes a pending row, then DecidePending approves it or
 * refunds the debit through ChangeBalance. Helpers taking a SqlConnection work inside the caller's
 * open transaction.
 */
#include "store/SqlStore.h"

#include "store/Migrations.h"

#include <algorithm>
#include <limits>

namespace Corvane {

using Engine::Fail;
using Engine::Result;

namespace {

constexpr double kCent = 0.005;          // half a cent: dollar balances arrive as 32-bit floats
constexpr int64_t kTouchSeconds = 3600;  // a token's last use is written when it is this old

// ListPlayers tells a linked player by facebook_id not being NULL, so an empty string stored there
// would count as linked. Readers turn the NULL back into "" with COALESCE.
SqlValue TextOrNull(const std::string& text) {
    return text.empty() ? SqlValue(nullptr) : SqlValue(text);
}

// Methods with nothing to report run InTransaction with a bool whose value carries no meaning;
// this drops it and keeps the error text.
Result<> Done(Result<bool> result) {
    if (!result) return Fail(result.error);
    return Engine::Ok();
}

// A balance change by the service must win over a game that has not heard of it. Such a game, started
// again and signing in, has saved its profile twice since its upload: once at start (the level is
// reset to its group's first) and once as it takes the reply's UserId. A game that did hear of it has
// also saved the debit, so it reaches this version and keeps its own (equally debited) record.
constexpr int64_t kBalanceChangeVersions = 3;

// Stored version 5 becomes 8: a game still at 5 that saves twice arrives with 7 and Upload calls
// it Stale, while one that also saved the debit arrives with 8 and is accepted. The sum is made in
// 64 bits and capped at the int32 maximum, so it cannot wrap to a negative version.
int32_t BumpVersion(int64_t version) {
    return static_cast<int32_t>(
        std::min<int64_t>(version + kBalanceChangeVersions, std::numeric_limits<int32_t>::max()));
}

// No row gives an empty optional, while a row holding NULL gives an empty string, so callers can
// tell the two apart. Integers come back as decimal text, which Upload turns into a number again
// with AsInt.
Result<std::optional<std::string>> OneText(SqlConnection& c, std::string_view sql,
                                           const std::vector<SqlValue>& p) {
    auto rows = TRY(c.Query(sql, p));
    if (rows.empty()) return std::optional<std::string>();
    return std::optional<std::string>(AsText(rows[0][0]));
}

// A missing player is an error here rather than an empty result, because SignIn asks for ids it
// has just read from a row or written.
Result<UserRecord> ReadUser(SqlConnection& c, const std::string& userId) {
    auto rows =
        TRY(c.Query("SELECT user_id, COALESCE(facebook_id, ''), version, coin, dollar, ads, user_name, "
                    "avatar, game_data FROM users WHERE user_id = ?1",
                    {userId}));
    if (rows.empty()) return Fail("no user " + userId);
    const SqlRow& r = rows[0];
    UserRecord user;
    user.userId = AsText(r[0]);
    user.facebookId = AsText(r[1]);
    user.version = static_cast<int32_t>(AsInt(r[2]));
    user.coin = static_cast<int32_t>(AsInt(r[3]));
    user.dollar = AsDouble(r[4]);
    user.ads = static_cast<int32_t>(AsInt(r[5]));
    user.userName = AsText(r[6]);
    user.avatar = AsText(r[7]);
    user.gameData = AsText(r[8]);
    return user;
}

// Version 0 and empty game_data stand for a player who has not uploaded yet: Upload then accepts a
// version from 0 up, and ChangeBalance has no snapshot to debit.
Result<> CreateUser(SqlConnection& c, const std::string& userId, const std::string& facebookId, int64_t now) {
    return c.Exec(
        "INSERT INTO users (user_id, facebook_id, version, coin, dollar, ads, user_name, avatar, game_data, "
        "created_at, updated_at) VALUES (?1, ?2, 0, 0, 0, 0, '', '', '', ?3, ?3)",
        {userId, TextOrNull(facebookId), now});
}

// The flag must say whether the device row exists, as read in the same transaction: true for a
// missing row would update nothing and report no error. The hold is overwritten as well, so
// linking with 0 ends an earlier one.
Result<> LinkDevice(SqlConnection& c, bool known, const std::string& deviceId, const std::string& userId,
                    int64_t now, int64_t holdUntil) {
    if (known)
        return c.Exec("UPDATE devices SET user_id = ?2, linked_at = ?3, hold_until = ?4 WHERE device_id = ?1",
                      {deviceId, userId, now, holdUntil});
    return c.Exec("INSERT INTO devices (device_id, user_id, linked_at, hold_until) VALUES (?1, ?2, ?3, ?4)",
                  {deviceId, userId, now, holdUntil});
}

// Writes a balance change to the locked user row and its snapshot. A payout may take up to half a
// cent more than the balance (dollars travel as 32-bit floats); the balance then ends at zero, never
// below it, because the game refuses a record with a negative balance and could not sign in again.
Result<> ChangeBalance(SqlConnection& c, const std::string& userId, PayoutKind kind, double amount,
                       int64_t now, const SnapshotDebit& debit) {
    auto rows = TRY(c.Query(
        std::string("SELECT version, game_data, coin, dollar FROM users WHERE user_id = ?1") + c.ForUpdate(),
        {userId}));
    if (rows.empty()) return Fail("no user " + userId);
    int32_t version = BumpVersion(AsInt(rows[0][0]));
    std::string snapshot = AsText(rows[0][1]);
    // A positive amount debits and a negative one refunds: from 100 coins, 30 leaves 70 and -30
    // gives 130. The other kind's change stays 0, so that balance is not moved.
    int64_t coins = kind == PayoutKind::Tokens ? static_cast<int64_t>(amount) : 0;
    double dollars = kind == PayoutKind::Dollars ? amount : 0;
    int64_t coin = std::max<int64_t>(AsInt(rows[0][2]) - coins, 0);
    double dollar = std::max(AsDouble(rows[0][3]) - dollars, 0.0);
    // The snapshot is changed by the same amounts and given the same new version as the row. If
    // debit fails, the transaction ends before the UPDATE, so row and snapshot do not drift apart.
    if (!snapshot.empty()) snapshot = TRY(debit(snapshot, static_cast<int32_t>(coins), dollars, version));
    return c.Exec(
        "UPDATE users SET coin = ?2, dollar = ?3, version = ?4, game_data = ?5, updated_at = ?6 "
        "WHERE user_id = ?1",
        {userId, coin, dollar, int64_t(version), snapshot, now});
}

// Approves or rejects a pending payout on the open transaction; false when it is not pending.
Result<bool> DecidePending(SqlConnection& c, int64_t id, bool approve, int64_t now,
                           const SnapshotDebit& debit) {
    auto rows = TRY(c.Query(
        std::string("SELECT user_id, kind, amount FROM cashouts WHERE id = ?1 AND status = 'pending'") +
            c.ForUpdate(),
        {id}));
    // An unknown id and an already decided payout look the same here, since the query asks for
    // pending rows. A second rejection therefore refunds nothing.
    if (rows.empty()) return false;
    TRY(c.Exec("UPDATE cashouts SET status = ?2, decided_at = ?3 WHERE id = ?1",
               {id, std::string(approve ? "approved" : "rejected"), now}));
    // CashOut has already taken the amount, so approval moves no money. Rejection passes it
    // negated: a payout of 20 goes in as -20 and the balance grows by 20. The status and the
    // refund share one transaction, so neither is stored without the other.
    if (!approve)
        TRY(ChangeBalance(c, AsText(rows[0][0]), static_cast<PayoutKind>(AsInt(rows[0][1])),
                          -AsDouble(rows[0][2]), now, debit));
    return true;
}

}  // namespace

Result<std::unique_ptr<Store>> SqlStore::Open(const Opener& open, size_t connections) {
    auto store = std::make_unique<SqlStore>();
    // At least one connection is opened even for a count of 0, because InTransaction would wait
    // forever on an empty pool. The first one migrates before the next is opened, so later
    // connections meet the finished schema. One failed open fails the whole call.
    for (size_t i = 0; i < std::max<size_t>(connections, 1); ++i) {
        auto connection = TRY(open());
        if (i == 0) {
            TRY(Migrate(*connection));
            store->dialect_ = connection->Dialect();
        }
        store->idle_.push_back(std::move(connection));
    }
    return std::unique_ptr<Store>(std::move(store));
}

// The work may run twice, so it must build its result afresh and leave nothing behind that a
// second run would get wrong. It must not call another store method: with a pool of one, that call
// would wait for the connection held here, and a nested SQLite write would lock sqliteWriter_
// twice.
template <class T>
Result<T> SqlStore::InTransaction(TransactionKind kind,
                                  const std::function<Result<T>(SqlConnection&)>& work) {
    // A queued SQLite writer holds no connection, so readers keep the pool while writers wait.
    std::unique_lock<std::mutex> writer(sqliteWriter_, std::defer_lock);
    if (kind != TransactionKind::Read && dialect_ == SqlDialect::Sqlite) writer.lock();
    std::unique_ptr<SqlConnection> connection;
    {
        std::unique_lock lock(mutex_);
        returned_.wait(lock, [&] { return !idle_.empty(); });
        connection = std::move(idle_.back());
        idle_.pop_back();
    }
    // One attempt is a whole transaction, because after a failed statement PostgreSQL refuses
    // further ones until a rollback, and the second run needs a new transaction to see the
    // winner's row. Outcomes such as Stale or UnknownUser are not errors: they commit, having
    // written nothing.
    auto attempt = [&]() -> Result<T> {
        TRY(connection->Begin(kind));
        Result<T> result = work(*connection);
        if (!result) {
            connection->Rollback();
            return result;
        }
        Result<> committed = connection->Commit();
        // A failed commit can leave the transaction open. It is rolled back so that the next Begin
        // on this connection does not meet it.
        if (!committed) {
            connection->Rollback();
            return Fail(committed.error);
        }
        return result;
    };
    Result<T> result = attempt();
    // The retry keeps the same connection and writer lock. A second unique violation goes back to
    // the caller as an error.
    if (!result && IsUniqueViolation(result.error)) result = attempt();
    if (writer.owns_lock()) writer.unlock();
    {
        std::lock_guard lock(mutex_);
        idle_.push_back(std::move(connection));
    }
    // One connection came back, so one waiter is woken, after mutex_ is released so that it can
    // take the lock at once.
    returned_.notify_one();
    return result;
}

// Chooses the player by a fixed order. A known Facebook id wins over the device's own player; an
// unknown one is attached to the device's player if that player has none, and otherwise gets a new
// player. Without a Facebook id, the device's player is used, or a new one is created. The device
// row is read first and locked if it exists, so sign-ins from one known device take turns.
Result<SignInOutcome> SqlStore::SignIn(const SignInKeys& keys, int64_t now, int64_t holdSeconds,
                                       const std::function<std::string()>& newUserId) {
    return InTransaction<SignInOutcome>(
        TransactionKind::Write, [&](SqlConnection& c) -> Result<SignInOutcome> {
            auto deviceUser = TRY(
                OneText(c, std::string("SELECT user_id FROM devices WHERE device_id = ?1") + c.ForUpdate(),
                        {keys.deviceId}));
            SignInOutcome out;
            std::string userId;
            // Sets userId and out.created for the code below. The id is drawn inside the
            // transaction, so a retry asks newUserId for another one. The hold is 0: a device gets
            // no waiting time for a player it has just created.
            auto createWithDevice = [&](const std::string& facebookId) -> Result<> {
                userId = newUserId();
                out.created = true;
                TRY(CreateUser(c, userId, facebookId, now));
                return LinkDevice(c, deviceUser.has_value(), keys.deviceId, userId, now, 0);
            };
            if (!keys.facebookId.empty()) {
                auto socialUser =
                    TRY(OneText(c, "SELECT user_id FROM users WHERE facebook_id = ?1", {keys.facebookId}));
                if (socialUser) {
                    userId = *socialUser;
                    // An unknown device compares unequal too, so LinkDevice inserts it; a device
                    // of another player is moved. If the device already belongs to this player
                    // nothing is written, so signing in again does not restart the hold: moved at
                    // 1000 with holdSeconds 600, it is held until 1600 even after a sign-in at
                    // 1500.
                    if (deviceUser != socialUser)
                        TRY(LinkDevice(c, deviceUser.has_value(), keys.deviceId, userId, now,
                                       now + holdSeconds));
                } else if (deviceUser) {
                    UserRecord owner = TRY(ReadUser(c, *deviceUser));
                    // ReadUser gives "" for a NULL facebook_id, so empty means the player is not
                    // linked yet. A player linked to a different Facebook id keeps that link; the
                    // new id gets its own player and the device moves there.
                    if (owner.facebookId.empty()) {
                        userId = owner.userId;
                        TRY(c.Exec("UPDATE users SET facebook_id = ?2 WHERE user_id = ?1",
                                   {userId, keys.facebookId}));
                    } else {
                        TRY(createWithDevice(keys.facebookId));
                    }
                } else {
                    TRY(createWithDevice(keys.facebookId));
                }
            } else if (deviceUser) {
                userId = *deviceUser;
            } else {
                TRY(createWithDevice(""));
            }
            // This waits until userId is settled, since the token is bound to the chosen player
            // and device. An empty hash signs in without storing a token. last_used starts at now,
            // from where UseToken counts idle time.
            if (!keys.tokenHash.empty())
                TRY(
                    c.Exec("INSERT INTO tokens (token_hash, user_id, device_id, created_at, last_used) "
                           "VALUES (?1, ?2, ?3, ?4, ?4)",
                           {keys.tokenHash, userId, keys.deviceId, now}));
            // Read last, so that the reply shows this transaction's own writes, such as a new row
            // or Facebook link.
            out.user = TRY(ReadUser(c, userId));
            return out;
        });
}

Result<std::optional<TokenOwner>> SqlStore::UseToken(const std::string& tokenHash, int64_t now,
                                                     int64_t maxIdleSeconds) {
    using Owner = std::optional<TokenOwner>;
    // Most requests only read; the last use is written when it is an hour old, or the token goes.
    int64_t lastUsed = 0;
    auto owner = TRY(InTransaction<Owner>(TransactionKind::Read, [&](SqlConnection& c) -> Result<Owner> {
        // The join matches only while the device still belongs to the token's player. Once it has
        // moved to another player the token still resolves, but with a hold of 0.
        auto rows =
            TRY(c.Query("SELECT t.user_id, t.device_id, t.last_used, COALESCE(d.hold_until, 0) FROM tokens t "
                        "LEFT JOIN devices d ON d.device_id = t.device_id AND d.user_id = t.user_id "
                        "WHERE t.token_hash = ?1",
                        {tokenHash}));
        if (rows.empty()) return Owner();
        // Carried out of the lambda by reference, because the idle check runs after this
        // transaction has ended. It is not used when no token was found.
        lastUsed = AsInt(rows[0][2]);
        return Owner(TokenOwner{AsText(rows[0][0]), AsText(rows[0][1]), AsInt(rows[0][3])});
    }));
    if (!owner) return owner;
    // An age of 3599 seconds writes nothing and 3600 refreshes last_used; an age above
    // maxIdleSeconds deletes the token, while exactly that age still passes. As last_used can lag
    // by an hour, maxIdleSeconds must be well above 3600: with 600, a token used at 0, 500 and 700
    // would be dropped at 700, because the use at 500 was not written.
    bool idle = now - lastUsed > maxIdleSeconds;
    if (idle || now - lastUsed >= kTouchSeconds) {
        TRY(InTransaction<bool>(TransactionKind::Write, [&](SqlConnection& c) -> Result<bool> {
            if (idle)
                TRY(c.Exec("DELETE FROM tokens WHERE token_hash = ?1", {tokenHash}));
            else
                TRY(c.Exec("UPDATE tokens SET last_used = ?2 WHERE token_hash = ?1", {tokenHash, now}));
            return true;
        }));
    }
    return idle ? Owner() : owner;
}

Result<UploadOutcome> SqlStore::Upload(const UserRecord& record, int32_t score, int64_t periodEnd,
                                       int64_t now) {
    return InTransaction<
        UploadOutcome>(TransactionKind::Write, [&](SqlConnection& c) -> Result<UploadOutcome> {
        auto stored = TRY(OneText(
            c, std::string("SELECT version FROM users WHERE user_id = ?1") + c.ForUpdate(), {record.userId}));
        if (!stored) return UploadOutcome::UnknownUser;
        // An equal version passes, so a game may send the same record again: with 7 stored, 7
        // overwrites and 6 is Stale. The row stays locked from this check to the UPDATE, so a
        // payout cannot raise the version in between. Stale uploads leave the score alone too.
        if (record.version < AsInt(SqlValue(*stored))) return UploadOutcome::Stale;
        TRY(c.Exec(
            "UPDATE users SET version = ?2, coin = ?3, dollar = ?4, ads = ?5, user_name = ?6, avatar = ?7, "
            "game_data = ?8, updated_at = ?9 WHERE user_id = ?1",
            {record.userId, int64_t(record.version), int64_t(record.coin), record.dollar, int64_t(record.ads),
             record.userName, record.avatar, record.gameData, now}));
        // A player has one score per period, and the latest accepted upload replaces it even when
        // it is lower.
        TRY(
            c.Exec("INSERT INTO scores (period_end, user_id, score) VALUES (?1, ?2, ?3) "
                   "ON CONFLICT (period_end, user_id) DO UPDATE SET score = excluded.score",
                   {periodEnd, record.userId, int64_t(score)}));
        return UploadOutcome::Accepted;
    });
}

Result<PayoutOutcome> SqlStore::CashOut(const PayoutRequest& request) {
    return InTransaction<
        PayoutOutcome>(TransactionKind::Ledger, [&](SqlConnection& c) -> Result<PayoutOutcome> {
        // The row lock comes first: a second request of the same player waits here, then sees the
        // first one's ledger row and debit.
        auto rows =
            TRY(c.Query(std::string("SELECT coin, dollar FROM users WHERE user_id = ?1") + c.ForUpdate(),
                        {request.userId}));
        if (rows.empty()) return PayoutOutcome::UnknownUser;
        // This comes before the balance check because the first request has already been debited:
        // with a balance of 50, repeating a payout of 50 would otherwise be answered Insufficient
        // instead of Replayed. A request without an id cannot be recognised again, so it counts as
        // a new payout.
        if (!request.requestId.empty()) {
            auto known = TRY(OneText(c, "SELECT id FROM cashouts WHERE user_id = ?1 AND request_id = ?2",
                                     {request.userId, request.requestId}));
            if (known) return PayoutOutcome::Replayed;
        }
        double balance = request.kind == PayoutKind::Tokens ? AsDouble(rows[0][0]) : AsDouble(rows[0][1]);
        // With a balance of 10.00, a request for 10.004 passes and ChangeBalance ends at 0 instead
        // of -0.004, while 10.01 is Insufficient.
        if (request.amount > balance + kCent) return PayoutOutcome::Insufficient;
        TRY(c.Exec(
            "INSERT INTO cashouts (user_id, request_id, kind, amount, email, game_id, status, created_at, "
            "decided_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, 'pending', ?7, 0)",
            {request.userId, TextOrNull(request.requestId), int64_t(request.kind), request.amount,
             request.email, request.gameId, request.now}));
        // The ledger row and the debit commit together, so a pending payout has its amount already
        // taken, which is what a refund in DecidePending relies on.
        TRY(ChangeBalance(c, request.userId, request.kind, request.amount, request.now, request.debit));
        return PayoutOutcome::Accepted;
    });
}

// An empty status lists payouts of every status, oldest id first.
Result<std::vector<CashOutRow>> SqlStore::ListCashOuts(const std::string& status) {
    using Rows = std::vector<CashOutRow>;
    return InTransaction<Rows>(TransactionKind::Read, [&](SqlConnection& c) -> Result<Rows> {
        auto rows =
            TRY(c.Query("SELECT id, user_id, COALESCE(request_id, ''), email, game_id, status, kind, amount, "
                        "created_at, decided_at FROM cashouts WHERE ?1 = '' OR status = ?1 ORDER BY id",
                        {status}));
        Rows out;
        // The kind is stored as the enum's number, so renumbering PayoutKind would change the
        // meaning of rows already in the table.
        for (const SqlRow& r : rows)
            out.push_back(CashOutRow{AsInt(r[0]), AsText(r[1]), AsText(r[2]), AsText(r[3]), AsText(r[4]),
                                     AsText(r[5]), static_cast<PayoutKind>(AsInt(r[6])), AsDouble(r[7]),
                                     AsInt(r[8]), AsInt(r[9])});
        return out;
    });
}

Result<bool> SqlStore::DecideCashOut(int64_t id, bool approve, int64_t now, const SnapshotDebit& debit) {
    return InTransaction<bool>(TransactionKind::Ledger, [&](SqlConnection& c) -> Result<bool> {
        return DecidePending(c, id, approve, now, debit);
    });
}

// Returns the draw stored for the candidate's time and uses the candidate only if there is none.
// The read transaction comes first so that asking for an existing draw does not queue behind
// writers.
Result<LottoDraw> SqlStore::LottoDrawAt(const LottoDraw& candidate) {
    static constexpr const char* kSelect =
        "SELECT numbers, reward_type, reward_count FROM lotto_draws WHERE draw_time = ?1";
    auto toDraw = [&](const SqlRow& row) {
        return LottoDraw{candidate.drawTime, AsText(row[0]), static_cast<int32_t>(AsInt(row[1])),
                         static_cast<int32_t>(AsInt(row[2]))};
    };
    using Found = std::optional<LottoDraw>;
    auto found = TRY(InTransaction<Found>(TransactionKind::Read, [&](SqlConnection& c) -> Result<Found> {
        auto rows = TRY(c.Query(kSelect, {candidate.drawTime}));
        return rows.empty() ? Found() : Found(toDraw(rows[0]));
    }));
    if (found) return *found;
    // The first node to ask makes the draw; the others read what it stored.
    return InTransaction<LottoDraw>(TransactionKind::Write, [&](SqlConnection& c) -> Result<LottoDraw> {
        // Looked up again because another caller may have stored the draw between the two
        // transactions.
        auto rows = TRY(c.Query(kSelect, {candidate.drawTime}));
        if (rows.empty()) {
            std::string numbers = candidate.numbers;
            // Numbers set through SetNextLottoNumbers replace the candidate's, while the reward
            // stays the candidate's. The row is deleted in the transaction that stores the draw,
            // so it serves one draw and a rollback brings it back.
            auto chosen = TRY(OneText(c, "SELECT numbers FROM lotto_next WHERE slot = 1", {}));
            if (chosen) {
                numbers = *chosen;
                TRY(c.Exec("DELETE FROM lotto_next WHERE slot = 1"));
            }
            TRY(
                c.Exec("INSERT INTO lotto_draws (draw_time, numbers, reward_type, reward_count) VALUES "
                       "(?1, ?2, ?3, ?4) ON CONFLICT (draw_time) DO NOTHING",
                       {candidate.drawTime, numbers, int64_t(candidate.rewardType),
                        int64_t(candidate.rewardCount)}));
            // If another node stored this draw time first, the insert did nothing. Reading the row
            // back returns that node's draw instead of the numbers tried here, so both give the
            // same answer.
            rows = TRY(c.Query(kSelect, {candidate.drawTime}));
            if (rows.empty()) return Fail("lotto draw was not stored");
        }
        return toDraw(rows[0]);
    });
}

// The slot is fixed at 1, so one set of numbers can wait at a time and a later call replaces it.
// It goes to the next draw that LottoDrawAt stores, whatever its time.
Result<> SqlStore::SetNextLottoNumbers(const std::string& numbers) {
    return Done(InTransaction<bool>(TransactionKind::Write, [&](SqlConnection& c) -> Result<bool> {
        TRY(
            c.Exec("INSERT INTO lotto_next (slot, numbers) VALUES (1, ?1) "
                   "ON CONFLICT (slot) DO UPDATE SET numbers = excluded.numbers",
                   {numbers}));
        return true;
    }));
}

// Equal scores are ordered by user_id, so that the ranking and the cut at the limit do not change
// between calls.
Result<std::vector<ScoreRow>> SqlStore::TopScores(int64_t periodEnd, int limit) {
    using Rows = std::vector<ScoreRow>;
    return InTransaction<Rows>(TransactionKind::Read, [&](SqlConnection& c) -> Result<Rows> {
        auto rows =
            TRY(c.Query("SELECT s.user_id, u.user_name, u.avatar, s.score FROM scores s JOIN users u ON "
                        "u.user_id = s.user_id WHERE s.period_end = ?1 ORDER BY s.score DESC, s.user_id "
                        "LIMIT ?2",
                        {periodEnd, int64_t(limit)}));
        Rows out;
        for (const SqlRow& r : rows)
            out.push_back(
                ScoreRow{AsText(r[0]), AsText(r[1]), AsText(r[2]), static_cast<int32_t>(AsInt(r[3]))});
        return out;
    });
}

// Leases a pooled connection like other calls, so it waits while none is idle; success shows that
// begin, a query and commit work.
Result<> SqlStore::Ping() {
    return Done(InTransaction<bool>(TransactionKind::Read, [](SqlConnection& c) -> Result<bool> {
        TRY(c.Exec("SELECT 1"));
        return true;
    }));
}

// --- operator console ---------------------------------------------------------------------------

namespace {

// The entry's id is not written; RecentAudit reads back the one the table holds.
Result<> InsertAudit(SqlConnection& c, const AuditEntry& e) {
    return c.Exec(
        "INSERT INTO audit_log (at, actor, action, target, detail, client) VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
        {e.at, e.actor, e.action, e.target, e.detail, e.client});
}

}  // namespace

// The counts are subqueries rather than joins, because joining both tables would multiply their
// rows: 2 devices and 3 pending payouts would count as 6 of each.
Result<std::vector<PlayerRow>> SqlStore::ListPlayers(int limit) {
    using Rows = std::vector<PlayerRow>;
    return InTransaction<Rows>(TransactionKind::Read, [&](SqlConnection& c) -> Result<Rows> {
        auto rows = TRY(
            c.Query("SELECT u.user_id, u.user_name, CASE WHEN u.facebook_id IS NULL THEN 0 ELSE 1 END, "
                    "u.version, u.coin, u.dollar, u.created_at, "
                    "u.updated_at, (SELECT COUNT(*) FROM devices d WHERE d.user_id = u.user_id), "
                    "(SELECT COUNT(*) FROM cashouts o WHERE o.user_id = u.user_id AND o.status = 'pending') "
                    "FROM users u ORDER BY u.updated_at DESC, u.user_id LIMIT ?1",
                    {int64_t(limit)}));
        Rows out;
        for (const SqlRow& r : rows)
            out.push_back(PlayerRow{AsText(r[0]), AsText(r[1]), AsInt(r[2]) != 0,
                                    static_cast<int32_t>(AsInt(r[3])), static_cast<int32_t>(AsInt(r[4])),
                                    AsDouble(r[5]), AsInt(r[6]), AsInt(r[7]), AsInt(r[8]), AsInt(r[9])});
        return out;
    });
}

// Adds to each payout the figures an operator weighs. Devices count if linked within the window
// before the request: for a request at 1000 and a window of 300, from 700 to 1000. The device that
// created the player is left out, as its linked_at equals the player's created_at. The pending
// count includes this payout while it is undecided, and the email count takes each other player
// once.
Result<std::vector<CashOutReview>> SqlStore::ReviewCashOuts(const std::string& status,
                                                            int64_t deviceWindowSeconds) {
    using Rows = std::vector<CashOutReview>;
    return InTransaction<Rows>(TransactionKind::Read, [&](SqlConnection& c) -> Result<Rows> {
        auto rows = TRY(c.Query(
            "SELECT c.id, c.user_id, COALESCE(c.request_id, ''), c.email, c.game_id, c.status, c.kind, "
            "c.amount, "
            "c.created_at, c.decided_at, c.decided_by, u.created_at, u.updated_at, "
            "(SELECT COUNT(*) FROM devices d WHERE d.user_id = c.user_id AND d.linked_at > u.created_at "
            "AND d.linked_at >= c.created_at - ?2 AND d.linked_at <= c.created_at), "
            "(SELECT COUNT(*) FROM cashouts o WHERE o.user_id = c.user_id AND o.status = 'pending'), "
            "(SELECT COUNT(DISTINCT o.user_id) FROM cashouts o WHERE o.email = c.email AND o.user_id <> "
            "c.user_id) "
            "FROM cashouts c JOIN users u ON u.user_id = c.user_id WHERE ?1 = '' OR c.status = ?1 ORDER BY "
            "c.id",
            {status, deviceWindowSeconds}));
        Rows out;
        for (const SqlRow& r : rows) {
            CashOutReview review;
            review.row = CashOutRow{AsInt(r[0]),
                                    AsText(r[1]),
                                    AsText(r[2]),
                                    AsText(r[3]),
                                    AsText(r[4]),
                                    AsText(r[5]),
                                    static_cast<PayoutKind>(AsInt(r[6])),
                                    AsDouble(r[7]),
                                    AsInt(r[8]),
                                    AsInt(r[9])};
            review.decidedBy = AsText(r[10]);
            review.playerCreatedAt = AsInt(r[11]);
            review.playerUpdatedAt = AsInt(r[12]);
            review.devicesLinkedBefore = AsInt(r[13]);
            review.pendingOfPlayer = AsInt(r[14]);
            review.otherPlayersSameEmail = AsInt(r[15]);
            out.push_back(std::move(review));
        }
        return out;
    });
}

// The decision, the operator's name and the audit entry commit together, so a failed audit insert
// also undoes the decision and its refund. If the payout was not pending, nothing is written, not
// even an audit entry.
Result<bool> SqlStore::DecideCashOutAudited(const CashOutDecision& d) {
    return InTransaction<bool>(TransactionKind::Ledger, [&](SqlConnection& c) -> Result<bool> {
        if (!TRY(DecidePending(c, d.id, d.approve, d.now, d.debit))) return false;
        TRY(c.Exec("UPDATE cashouts SET decided_by = ?2 WHERE id = ?1", {d.id, d.actor}));
        TRY(InsertAudit(c, AuditEntry{0, d.now, d.actor, d.approve ? "approve" : "reject",
                                      "cashout " + std::to_string(d.id), "", d.client}));
        return true;
    });
}

Result<> SqlStore::AppendAudit(const AuditEntry& entry) {
    return Done(InTransaction<bool>(TransactionKind::Write, [&](SqlConnection& c) -> Result<bool> {
        TRY(InsertAudit(c, entry));
        return true;
    }));
}

Result<std::vector<AuditEntry>> SqlStore::RecentAudit(int limit) {
    using Rows = std::vector<AuditEntry>;
    return InTransaction<Rows>(TransactionKind::Read, [&](SqlConnection& c) -> Result<Rows> {
        auto rows = TRY(c.Query(
            "SELECT id, at, actor, action, target, detail, client FROM audit_log ORDER BY id DESC LIMIT ?1",
            {int64_t(limit)}));
        Rows out;
        for (const SqlRow& r : rows)
            out.push_back(AuditEntry{AsInt(r[0]), AsInt(r[1]), AsText(r[2]), AsText(r[3]), AsText(r[4]),
                                     AsText(r[5]), AsText(r[6])});
        return out;
    });
}

}  // namespace Corvane
