/*
 * Judges a loaded ServerConfig and gathers the findings in one ConfigReport. CheckServerConfig
 * runs the database, file, console and range checks in turn; each adds its lines and goes on, so
 * one run names several faults together. A problem makes the report's Ok() false, a warning does
 * not. The file tests ask for the rights of the process's real user, so a check tells the truth
 * about the service only when run as the service's user.
 */
#include "app/ConfigCheck.h"

#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

#include "console/OperatorPassword.h"

namespace Corvane {

namespace {

// The largest single dollar payout, itself still allowed; token cards have only the lower bound.
constexpr double kMaxPayout = 10'000'000;

// A PostgreSQL address passes on its prefix alone, without a connection. For SQLite the folder
// comes first; the file's own rights matter only if it exists already.
void CheckDatabase(const std::string& db, ConfigReport& report) {
    const std::string sqlite = "sqlite:";
    if (db.rfind("postgresql://", 0) == 0 || db.rfind("postgres://", 0) == 0) return;
    if (db.rfind(sqlite, 0) != 0) {
        report.problems.push_back("--db must be sqlite:PATH or postgresql://..., not " + db);
        return;
    }
    std::filesystem::path path = db.substr(sqlite.size());
    if (path.empty()) return report.problems.push_back("db sqlite: needs a file path");
    if (path == ":memory:") return report.warnings.push_back("db is in memory: nothing is kept");
    // A bare name such as sqlite:game.db has no parent path, so the working folder is tested
    // instead.
    std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    // SQLite writes its journal beside the file, so the folder must be writable too.
    if (access(folder.c_str(), W_OK | X_OK) != 0)
        report.problems.push_back("db folder " + folder.string() + " does not exist or is not writable");
    else if (access(path.c_str(), F_OK) == 0 && access(path.c_str(), R_OK | W_OK) != 0)
        report.problems.push_back("db file " + path.string() + " is not readable and writable");
}

// An empty path means the setting is not used, which is no problem.
void CheckReadable(const std::string& what, const std::string& path, ConfigReport& report) {
    if (!path.empty() && access(path.c_str(), R_OK) != 0)
        report.problems.push_back(what + " " + path + " cannot be read");
}

// Only the read bit for others counts: mode 0644 warns, 0640 does not. A path that is unset or
// cannot be examined gives no warning here.
void CheckSecretFile(const std::string& what, const std::string& path, ConfigReport& report) {
    struct stat info {};
    if (path.empty() || stat(path.c_str(), &info) != 0) return;
    if (info.st_mode & S_IROTH) report.warnings.push_back(what + " " + path + " can be read by every user");
}

// A wildcard host takes its port on every address, the other listener's too.
bool IsWildcard(const std::string& host) {
    return host.empty() || host == "0.0.0.0" || host == "::" || host == "*";
}

void CheckRanges(const ServerConfig& c, ConfigReport& report) {
    // Records a failed rule and carries on, so every range below is tested whatever failed before
    // it.
    auto need = [&](bool ok, const std::string& problem) {
        if (!ok) report.problems.push_back(problem);
    };
    need(c.dbConnections >= 1, "dbConnections must be at least 1");
    need(c.drainSeconds > 0, "drainSeconds must be above 0");
    need(c.http.readTimeoutSeconds > 0 && c.http.writeTimeoutSeconds > 0, "http time-outs must be above 0");
    need(c.http.requestCodesPerMinute > 0 && c.http.signInsPerMinute > 0, "http rates must be above 0");
    need(c.http.requestCodeBurst >= 1 && c.http.signInBurst >= 1, "http bursts must be at least 1");
    // The loader lets 0 days through and cuts to whole seconds, so 0.00001 days (0.864 s) also
    // arrives here as 0.
    need(c.service.tokenIdleSeconds > 0, "tokenIdleDays must be above 0");
    need(!c.service.dollarPayouts.empty() && !c.service.tokenCards.empty(), "payouts lists may not be empty");
    for (double amount : c.service.dollarPayouts)
        need(amount > 0 && amount <= kMaxPayout, "payouts.dollars holds an amount out of range");
    for (int32_t amount : c.service.tokenCards)
        need(amount > 0, "payouts.tokens holds an amount out of range");
    need(c.service.lottoDrawOffsetSeconds >= 0 && c.service.lottoDrawOffsetSeconds < 86400,
         "lotto.drawOffsetSeconds must be within a day (0 to 86399)");
    need(c.service.lottoRewardCount >= 0, "lotto.rewardCount may not be negative");
    need(c.console.sessionMinutes >= 1, "console.sessionMinutes must be at least 1");
    need(c.console.deviceWindowDays >= 0, "console.deviceWindowDays may not be negative");
    need(c.publicBaseUrl.rfind("http://", 0) == 0 || c.publicBaseUrl.rfind("https://", 0) == 0,
         "publicBaseUrl must start with http:// or https://");
    need(c.listen.port == 0 || c.listen.port != c.adminListen.port ||
             (c.listen.host != c.adminListen.host && !IsWildcard(c.listen.host) &&
              !IsWildcard(c.adminListen.host)),
         "listen and adminListen are the same address");
}

}  // namespace

ConfigReport CheckServerConfig(const ServerConfig& config) {
    ConfigReport report;
    CheckDatabase(config.db, report);
    CheckReadable("tlsCert", config.http.tlsCert, report);
    CheckReadable("tlsKey", config.http.tlsKey, report);
    CheckSecretFile("tlsKey", config.http.tlsKey, report);
    CheckSecretFile("signingKeyFile", config.signingKeyFile, report);
    // The password file is read only when the console is on; a file that does not load passes its
    // own error text to the report.
    if (config.console.Enabled()) {
        auto password = OperatorPassword::FromFile(config.console.passwordFile);
        if (!password) report.problems.push_back(password.error);
        CheckSecretFile("console.passwordFile", config.console.passwordFile, report);
    }
    CheckRanges(config, report);
    // The loader sets signingKeyIsDefault when neither the environment nor a key file gave a key.
    // On a loopback listen address that stays without a warning.
    if (config.signingKeyIsDefault && !IsLoopback(config.listen.host))
        report.warnings.push_back("the signing key is the game's built-in default on a public address");
    if (config.testMode) report.warnings.push_back("test mode is on: the clock and draws can be set");
    return report;
}

}  // namespace Corvane
