/*
 * Extracts a player's balances and score from a stored snapshot, and rewrites the snapshot after a
 * payout. Both entry points first split the text into its seven parts; part 6 holds the profile
 * rows, part 2 the leaderboard rows, and row 0 is the one used. Reading also checks the remaining
 * parts, while a debit parses the profile part alone and joins the others back as they came. A bad
 * part ends the call with a message passed up by TRY.
 */
#include "games/GameSnapshot.h"

#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/StorageSnapshot.h"

namespace Corvane {
namespace {

using Json = nlohmann::ordered_json;
using Engine::Fail;
using Engine::Result;

constexpr size_t kElements = 7;
constexpr size_t kLeaderboardElement = 2;
constexpr size_t kProfileElement = 6;

Result<std::vector<std::string>> Elements(std::string_view snapshot) {
    std::vector<std::string> elements;
    TRY(TorviGame::StorageSnapshot::Read(snapshot, elements));
    if (elements.size() != kElements)
        return Fail("snapshot has " + std::to_string(elements.size()) + " parts, 7 expected");
    return elements;
}

Engine::Error NotAnArray(size_t index) {
    return Fail("snapshot part " + std::to_string(index) + " is not a JSON array");
}

Result<Json> RowsOf(const std::string& element, size_t index) {
    Json rows = Json::parse(element, nullptr, false);
    if (rows.is_discarded() || !rows.is_array()) return NotAnArray(index);
    return rows;
}

// The parts the service does not read are only checked, not built: one can hold hundreds of records,
// and building them cost more than the rest of an upload.
bool IsArray(const std::string& element) {
    // Json::accept alone would also pass an object or a bare number, so the first character after
    // JSON's four kinds of whitespace has to be '['. Empty or blank text has no such character and
    // is refused.
    size_t first = element.find_first_not_of(" \t\n\r");
    return first != std::string::npos && element[first] == '[' && Json::accept(element);
}

// A missing key and a value of another type both give an empty string, whereas Int below turns
// them into a failure.
std::string Text(const Json& row, const char* key) {
    auto it = row.find(key);
    return it != row.end() && it->is_string() ? it->get<std::string>() : std::string();
}

Result<int32_t> Int(const Json& row, const char* key) {
    auto it = row.find(key);
    if (it == row.end() || !it->is_number_integer())
        return Fail(std::string("profile ") + key + " is not an integer");
    return static_cast<int32_t>(it->get<int64_t>());
}

}  // namespace

Result<SnapshotFacts> ReadSnapshotFacts(std::string_view snapshot) {
    std::vector<std::string> elements = TRY(Elements(snapshot));
    Json profiles, board;
    for (size_t i = 0; i < elements.size(); ++i) {
        if (i == kProfileElement)
            profiles = TRY(RowsOf(elements[i], i));
        else if (i == kLeaderboardElement)
            board = TRY(RowsOf(elements[i], i));
        else if (!IsArray(elements[i]))
            return NotAnArray(i);
    }
    if (profiles.empty() || !profiles[0].is_object()) return Fail("snapshot has no profile row");
    const Json& row = profiles[0];
    SnapshotFacts facts;
    facts.profile.userId = Text(row, "UserId");
    facts.profile.facebookName = Text(row, "FacebookName");
    facts.profile.avatar = Text(row, "Avatar");
    facts.profile.version = TRY(Int(row, "Version"));
    facts.profile.coin = TRY(Int(row, "Coin"));
    facts.profile.adsCount = TRY(Int(row, "AdsCount"));
    auto dollar = row.find("Dollar");
    if (dollar == row.end() || !dollar->is_number()) return Fail("profile Dollar is not a number");
    facts.profile.dollar = dollar->get<double>();
    // A snapshot without a leaderboard row, or whose Coin there is not an integer, still counts as
    // whole: the score stays 0 and the read succeeds.
    if (!board.empty() && board[0].is_object()) {
        auto coin = board[0].find("Coin");
        if (coin != board[0].end() && coin->is_number_integer())
            facts.leaderboardCoin = static_cast<int32_t>(coin->get<int64_t>());
    }
    return facts;
}

Result<std::string> DebitSnapshot(std::string_view snapshot, int32_t coins, double dollars, int32_t version) {
    std::vector<std::string> elements = TRY(Elements(snapshot));
    Json profiles = TRY(RowsOf(elements[kProfileElement], kProfileElement));
    if (profiles.empty() || !profiles[0].is_object()) return Fail("snapshot has no profile row");
    Json& row = profiles[0];
    // Never below zero: a payout may take half a cent more than the balance.
    row["Coin"] = std::max(TRY(Int(row, "Coin")) - coins, 0);
    // A balance of 100.00 less a payout of 100.005 gives -0.005, which is raised to 0.
    row["Dollar"] = static_cast<float>(std::max(row.value("Dollar", 0.0) - dollars, 0.0));
    row["Version"] = version;
    // Only this part is serialised again; ordered_json keeps the row's keys in the order they were
    // read.
    elements[kProfileElement] = profiles.dump();
    return TorviGame::StorageSnapshot::Write(elements);
}

}  // namespace Corvane
