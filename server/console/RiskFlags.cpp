/*
 * Tests one payout review against fixed limits and returns the names that apply, in a fixed order;
 * an empty list means none did.
 */
#include "console/RiskFlags.h"

namespace Corvane {

namespace {
constexpr int64_t kNewPlayerSeconds = 24 * 3600;
}

std::vector<std::string> RiskFlags(const CashOutReview& review) {
    std::vector<std::string> flags;
    const CashOutRow& row = review.row;
    // A request made exactly 86400 seconds after the record is no longer flagged.
    if (row.createdAt - review.playerCreatedAt < kNewPlayerSeconds) flags.push_back("new-player");
    if (review.devicesLinkedBefore > 0) flags.push_back("new-device");
    if (review.pendingOfPlayer > 1) flags.push_back("several-pending");
    if (review.otherPlayersSameEmail > 0) flags.push_back("shared-account");
    if (review.playerUpdatedAt > row.createdAt) flags.push_back("changed-since");
    return flags;
}

}  // namespace Corvane
