#pragma once
// RiskFlags: what an operator should look at before paying a request, from the ledger's facts.
//   new-player      the player's record is less than a day old at the request
//   new-device      a device joined the player in the week (ConsoleSettings) before the request
//   several-pending the player has more than one request waiting
//   shared-account  another player asked for a payout to the same account
//   changed-since   the player's record was written after the request (an upload may have restored
//                   the balance the payout took)
#include <string>
#include <vector>

#include "store/Store.h"

namespace Corvane {

std::vector<std::string> RiskFlags(const CashOutReview& review);

}  // namespace Corvane
