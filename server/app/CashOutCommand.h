#pragma once
// CashOutCommand: the operator's view of the payout ledger. Payouts never happen by themselves: an
// operator lists the pending ones, pays them outside the service, and approves them, or rejects
// them, which gives the amount back to the player's stored record.
#include <string>
#include <vector>

namespace Corvane {

// `args` after "cashouts"; prints to standard output; returns the exit code.
int RunCashOutCommand(const std::vector<std::string>& args);

}  // namespace Corvane
