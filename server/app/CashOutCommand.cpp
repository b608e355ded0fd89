#include "app/CashOutCommand.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "games/GameSnapshot.h"
#include "store/OpenStore.h"

namespace Corvane {

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: corvane-server cashouts list [--status pending|approved|rejected|all] --db ADDRESS\n"
                 "       corvane-server cashouts approve|reject ID --db ADDRESS\n");
    return 2;
}

int64_t NowSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

// The e-mail is shown to the operator who pays it; this is the one place it is printed.
void Print(const CashOutRow& row) {
    std::printf("%lld\t%s\t%s\t%s\t%.2f\t%s\t%s\t%lld\n", static_cast<long long>(row.id), row.status.c_str(),
                row.userId.c_str(), row.kind == PayoutKind::Tokens ? "tokens" : "dollars", row.amount,
                row.email.c_str(), row.requestId.c_str(), static_cast<long long>(row.createdAt));
}

// The service makes its SQLite file when it first starts; here a missing one is a mistyped address,
// which opening would answer with a new, empty ledger and "nothing pending".
bool IsMissingSqliteFile(const std::string& db) {
    const std::string sqlite = "sqlite:";
    if (db.rfind(sqlite, 0) != 0) return false;
    std::string path = db.substr(sqlite.size());
    return !path.empty() && path != ":memory:" && !std::filesystem::exists(path);
}

}  // namespace

int RunCashOutCommand(const std::vector<std::string>& args) {
    if (args.empty()) return Usage();
    std::string verb = args[0], db, status = "pending", id;
    for (size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--db" && i + 1 < args.size())
            db = args[++i];
        else if (args[i] == "--status" && i + 1 < args.size())
            status = args[++i];
        else if (id.empty() && args[i].find_first_not_of("0123456789") == std::string::npos)
            id = args[i];
        else
            return Usage();
    }
    bool listing = verb == "list";
    bool deciding = verb == "approve" || verb == "reject";
    bool knownStatus = status == "pending" || status == "approved" || status == "rejected" || status == "all";
    // Checked before the store is opened, which would make an empty database at a mistyped address.
    if (db.empty() || !(listing || deciding) || (listing && (!knownStatus || !id.empty())) ||
        (deciding && (id.empty() || id.size() > 18)))
        return Usage();
    if (IsMissingSqliteFile(db)) {
        std::fprintf(stderr, "corvane-server: no database at %s (the service's --db address)\n", db.c_str());
        return 1;
    }
    auto store = OpenStore(db, 1);
    if (!store) {
        std::fprintf(stderr, "corvane-server: %s\n", store.error.c_str());
        return 1;
    }
    if (listing) {
        auto rows = (*store)->ListCashOuts(status == "all" ? "" : status);
        if (!rows) {
            std::fprintf(stderr, "corvane-server: %s\n", rows.error.c_str());
            return 1;
        }
        std::printf("id\tstatus\tuser\tkind\tamount\taccount\trequest\tcreated\n");
        for (const CashOutRow& row : *rows) Print(row);
        return 0;
    }
    // The command line's decisions go into the same audit log as the console's.
    const char* user = std::getenv("USER");
    CashOutDecision decision{std::stoll(id), verb == "approve", NowSeconds(),
                             "command line", user ? user : "",  DebitSnapshot};
    auto decided = (*store)->DecideCashOutAudited(decision);
    if (!decided) {
        std::fprintf(stderr, "corvane-server: %s\n", decided.error.c_str());
        return 1;
    }
    if (!*decided) {
        std::fprintf(stderr, "corvane-server: no pending cash-out %s\n", id.c_str());
        return 1;
    }
    std::printf("cash-out %s %s\n", id.c_str(), verb == "approve" ? "approved" : "rejected");
    return 0;
}

}  // namespace Corvane
