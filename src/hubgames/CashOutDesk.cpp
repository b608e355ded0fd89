/*
 * Sends one cash-out at a time and settles the wallet from its answer. Send picks a controller,
 * marks the desk as waiting and keeps the caller's callback; OnAnswer clears the wait, debits on
 * acceptance, remembers an unanswered failure and then calls back. SameAsFailed links the two,
 * letting a repeat of that failed order carry the old request id.
 */
#include "hubgames/CashOutDesk.h"

#include <algorithm>

#include "data/Profile.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "service/GlimraServerController.h"
#include "service/Msg.h"
#include "service/NetManager.h"
#include "service/ServerController.h"
#include "service/UserRecordSync.h"

namespace {
// Codes the transport makes itself: the service may have booked the request all the same.
bool Unanswered(const std::string& code) {
    return code == ResultCodes::kNetworkError || code == ResultCodes::kHttpError ||
           code == ResultCodes::kUnreadable;
}
}  // namespace

CashOutDesk& CashOutDesk::Instance() {
    return Engine::World::Running().Need<CashOutDesk>();
}

bool CashOutDesk::SameAsFailed(const Order& order) const {
    return lastFailedUnanswered && order.kind == lastFailed.kind && order.dollars == lastFailed.dollars &&
           order.tokens == lastFailed.tokens && order.account == lastFailed.account;
}

bool CashOutDesk::Send(Order order, AnswerCallback onAnswer) {
    if (waiting) {
        Engine::Log::Warning("cash-out: a request is still open; the new one is not sent");
        return false;
    }
    const int32_t type = order.kind == Kind::Dollars ? 0 : 1;
    const float amount = order.kind == Kind::Dollars ? order.dollars : static_cast<float>(order.tokens);
    // requestId still holds the failed request's id here, so it must be read before the new send
    // overwrites it.
    std::string reuse = SameAsFailed(order) ? requestId : std::string();
    const uint64_t mine = ++serial;
    auto answer = [this, mine, order](const Msg::ResultCode& code) { OnAnswer(mine, order, code.Code); };
    TorviGame::GlimraServerController* hubController =
        order.from == From::Hub ? TorviGame::GlimraServerController::Instance() : nullptr;
    TorviGame::ServerController* arcadeController = TorviGame::ServerController::Instance();
    if (!TorviGame::NetManager::Instance() || (!hubController && !arcadeController)) {
        Engine::Log::Warning("cash-out: no server controller is up; nothing is sent");
        return false;
    }
    // The waiting state and the callback are in place before the controller is called, so an
    // answer that comes during the call is still taken.
    waiting = true;
    pending = std::move(onAnswer);
    ++sent;
    requestId = hubController ? hubController->SendCashOutMsg(type, order.account, amount, answer, reuse)
                              : arcadeController->SendCashOutMsg(type, order.account, amount, answer, reuse);
    return true;
}

void CashOutDesk::OnAnswer(uint64_t answered, const Order& order, const std::string& code) {
    // If request 4 is open, an answer for 3 fails the first test; a second answer for 4 fails the
    // second.
    if (answered != serial || !waiting) return;  // each request settles once
    waiting = false;
    lastCode = code;
    if (code == ResultCodes::kCashOutAccepted) {
        Debit(order);
        ++debits;
    }
    lastFailedUnanswered = Unanswered(code);
    if (lastFailedUnanswered) lastFailed = order;
    // The callback is moved out first, so it may call Send again without its new callback being
    // wiped.
    AnswerCallback tell = std::move(pending);
    pending = {};
    if (tell) tell(code);
}

void CashOutDesk::Debit(const Order& order) {
    Profile* profile = UserRecordSync::CurrentProfile();
    if (!profile) return;
    if (order.kind == Kind::Dollars)
        profile->SetDollar(std::max(0.0f, profile->Dollar() - order.dollars));
    else
        profile->SetCoin(std::max(0, profile->Coin() - order.tokens));
}
