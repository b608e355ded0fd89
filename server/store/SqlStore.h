#pragma once
// SqlStore: the Store over a small pool of connections of one backend. Each method runs in one
// transaction on one leased connection; a transaction that loses a race on a unique key (two nodes
// creating the same player at once) runs again once and then sees the winner's row. Payouts lock
// the player's row, so two at once are decided one after the other.
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "store/SqlConnection.h"
#include "store/Store.h"

namespace Corvane {

class SqlStore : public Store {
public:
    using Opener = std::function<Engine::Result<std::unique_ptr<SqlConnection>>()>;
    // Opens `connections` connections and migrates the schema through the first.
    static Engine::Result<std::unique_ptr<Store>> Open(const Opener& open, size_t connections);

    Engine::Result<SignInOutcome> SignIn(const SignInKeys& keys, int64_t now, int64_t holdSeconds,
                                         const std::function<std::string()>& newUserId) override;
    Engine::Result<std::optional<TokenOwner>> UseToken(const std::string& tokenHash, int64_t now,
                                                       int64_t maxIdleSeconds) override;
    Engine::Result<UploadOutcome> Upload(const UserRecord& record, int32_t score, int64_t periodEnd,
                                         int64_t now) override;
    Engine::Result<PayoutOutcome> CashOut(const PayoutRequest& request) override;
    Engine::Result<std::vector<CashOutRow>> ListCashOuts(const std::string& status) override;
    Engine::Result<bool> DecideCashOut(int64_t id, bool approve, int64_t now,
                                       const SnapshotDebit& debit) override;
    Engine::Result<LottoDraw> LottoDrawAt(const LottoDraw& candidate) override;
    Engine::Result<> SetNextLottoNumbers(const std::string& numbers) override;
    Engine::Result<std::vector<ScoreRow>> TopScores(int64_t periodEnd, int limit) override;
    Engine::Result<> Ping() override;

    // --- operator console ---
    Engine::Result<std::vector<PlayerRow>> ListPlayers(int limit) override;
    Engine::Result<std::vector<CashOutReview>> ReviewCashOuts(const std::string& status,
                                                              int64_t deviceWindowSeconds) override;
    Engine::Result<bool> DecideCashOutAudited(const CashOutDecision& decision) override;
    Engine::Result<> AppendAudit(const AuditEntry& entry) override;
    Engine::Result<std::vector<AuditEntry>> RecentAudit(int limit) override;

private:
    template <class T>
    Engine::Result<T> InTransaction(TransactionKind kind,
                                    const std::function<Engine::Result<T>(SqlConnection&)>& work);

    // SQLite has one writer at a time; writers of this process queue here instead of sleeping in
    // SQLite's busy handler. PostgreSQL writers lock rows instead.
    std::mutex sqliteWriter_;
    SqlDialect dialect_ = SqlDialect::Sqlite;
    std::mutex mutex_;
    std::condition_variable returned_;
    std::vector<std::unique_ptr<SqlConnection>> idle_;
};

}  // namespace Corvane
