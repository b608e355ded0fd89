#pragma once
// Store: everything the service keeps, behind one interface with a SQLite and a PostgreSQL backend.
// Every method is one transaction; methods may be called from many threads at once. Times are Unix
// seconds of the service clock, passed in so that tests and the test mode can move time.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/Result.h"

namespace Corvane {

struct UserRecord {
    std::string userId, facebookId;
    int32_t version = 0, coin = 0, ads = 0;
    double dollar = 0;
    std::string userName, avatar, gameData;
};

struct SignInKeys {
    std::string deviceId, facebookId;  // facebookId empty when the player never linked one
    std::string tokenHash;             // the new access token's hash, stored with the sign-in; may be empty
};

struct SignInOutcome {
    UserRecord user;
    bool created = false;
};

struct TokenOwner {
    std::string userId, deviceId;
    int64_t holdUntil = 0;  // cash-outs from this device wait until then
};

enum class UploadOutcome { Accepted, Stale, UnknownUser };

// Rewrites a stored snapshot for a balance change (coins, dollars taken off) at a new version.
using SnapshotDebit = std::function<Engine::Result<std::string>(const std::string& snapshot, int32_t coins,
                                                                double dollars, int32_t version)>;

enum class PayoutKind { Dollars = 0, Tokens = 1 };

struct PayoutRequest {
    std::string userId, requestId, email, gameId;
    PayoutKind kind = PayoutKind::Dollars;
    double amount = 0;
    int64_t now = 0;
    SnapshotDebit debit;
};

enum class PayoutOutcome { Accepted, Replayed, Insufficient, UnknownUser };

struct CashOutRow {
    int64_t id = 0;
    std::string userId, requestId, email, gameId, status;
    PayoutKind kind = PayoutKind::Dollars;
    double amount = 0;
    int64_t createdAt = 0, decidedAt = 0;
};

// --- operator console: what the console shows and records --------------------------------------

// A player as the console lists them.
struct PlayerRow {
    std::string userId, userName;
    bool socialLinked = false;
    int32_t version = 0, coin = 0;
    double dollar = 0;
    int64_t createdAt = 0, updatedAt = 0;
    int64_t devices = 0, pendingCashOuts = 0;
};

// A ledger row with the facts its risk flags are made from (console/RiskFlags.h).
struct CashOutReview {
    CashOutRow row;
    std::string decidedBy;
    int64_t playerCreatedAt = 0, playerUpdatedAt = 0;
    int64_t devicesLinkedBefore = 0;    // devices joined to the player in the week before the request
    int64_t pendingOfPlayer = 0;        // the player's pending requests, this one included
    int64_t otherPlayersSameEmail = 0;  // other players who asked for a payout to the same account
};

// One line of the audit log: who did what to which row, from where.
struct AuditEntry {
    int64_t id = 0, at = 0;
    std::string actor, action, target, detail, client;
};

// An operator's decision on a pending payout; written with its audit line in one transaction.
struct CashOutDecision {
    int64_t id = 0;
    bool approve = false;
    int64_t now = 0;
    std::string actor, client;
    SnapshotDebit debit;
};

// --- end of the operator console's types ----------------------------------------------------------

struct LottoDraw {
    int64_t drawTime = 0;
    std::string numbers;  // "n1,n2,n3,n4,n5,r"
    int32_t rewardType = 0, rewardCount = 0;
};

struct ScoreRow {
    std::string userId, userName, avatar;
    int32_t score = 0;
};

class Store {
public:
    virtual ~Store() = default;

    // Finds or creates the player of a device or social id and keeps the token for that device, in one
    // transaction; `newUserId` makes fresh ids. A device new to an account that already existed is
    // held for `holdSeconds`.
    virtual Engine::Result<SignInOutcome> SignIn(const SignInKeys& keys, int64_t now, int64_t holdSeconds,
                                                 const std::function<std::string()>& newUserId) = 0;
    // The owner of a token used within `maxIdleSeconds`; marks it used now. Empty when unknown or idle.
    virtual Engine::Result<std::optional<TokenOwner>> UseToken(const std::string& tokenHash, int64_t now,
                                                               int64_t maxIdleSeconds) = 0;
    // Replaces the record when its version is at least the stored one; also keeps the player's score
    // of the leaderboard period ending at `periodEnd`.
    virtual Engine::Result<UploadOutcome> Upload(const UserRecord& record, int32_t score, int64_t periodEnd,
                                                 int64_t now) = 0;
    // One ledger row per accepted payout, the balance debited; a known request id replays.
    virtual Engine::Result<PayoutOutcome> CashOut(const PayoutRequest& request) = 0;
    virtual Engine::Result<std::vector<CashOutRow>> ListCashOuts(const std::string& status) = 0;
    // Approves or rejects a pending payout; a rejection gives the amount back. False when no such
    // pending row exists.
    virtual Engine::Result<bool> DecideCashOut(int64_t id, bool approve, int64_t now,
                                               const SnapshotDebit& debit) = 0;
    // The draw at `drawTime`, made from `candidate` (or the numbers set for the next draw) when it
    // does not exist yet; every node gets the same stored draw.
    virtual Engine::Result<LottoDraw> LottoDrawAt(const LottoDraw& candidate) = 0;
    virtual Engine::Result<> SetNextLottoNumbers(const std::string& numbers) = 0;
    virtual Engine::Result<std::vector<ScoreRow>> TopScores(int64_t periodEnd, int limit) = 0;
    virtual Engine::Result<> Ping() = 0;

    // --- operator console ---
    // Players, the most recently written first.
    virtual Engine::Result<std::vector<PlayerRow>> ListPlayers(int limit) = 0;
    // Ledger rows of a status ("" for all) with the facts behind their risk flags.
    virtual Engine::Result<std::vector<CashOutReview>> ReviewCashOuts(const std::string& status,
                                                                      int64_t deviceWindowSeconds) = 0;
    // DecideCashOut, with the decider kept on the row and an audit line, in one transaction.
    virtual Engine::Result<bool> DecideCashOutAudited(const CashOutDecision& decision) = 0;
    virtual Engine::Result<> AppendAudit(const AuditEntry& entry) = 0;
    // The latest audit lines, newest first.
    virtual Engine::Result<std::vector<AuditEntry>> RecentAudit(int limit) = 0;
};

}  // namespace Corvane
