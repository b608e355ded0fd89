#pragma once
// CashOutDesk: the process's cash-out requests and what their answers do. The desk, not the view that
// asked, owns a request: the wallet is debited when the request's own answer is "1005" (accepted),
// exactly once, even when the view has closed meanwhile; the view hears the answer only while it is
// still there. Any other code debits nothing. A debit never takes a balance below zero.
//
// One request is open at a time. A request that failed without a word from the service ("1000",
// "1001", "1009": the service may still have booked it) is sent again under its own request id when
// the player asks for the same payout to the same account, so the service books it once.
//
// The controller uploads the player's current record before the request (the service checks the
// balance it holds); the desk hears only the request's own answer.
//
// Which controller sends: the hub's (GlimraServerController) when the hub was started through its
// own start scene and the order comes from the hub, else the arcade's (ServerController).
//
// Lifetime: a system of the running world, created on first use; answers that arrive after it went
// are lost with the transport that carried them. Main thread only.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/WorldSystem.h"

class CashOutDesk : public Engine::WorldSystem {
public:
    enum class Kind { Dollars, GiftCard };
    enum class From { Hub, Arcade };
    struct Order {
        Kind kind = Kind::Dollars;
        float dollars = 0;   // the payout, for Kind::Dollars
        int32_t tokens = 0;  // the gift card's price, for Kind::GiftCard
        std::string account;
        From from = From::Hub;
    };
    // Gets the answer's code after the wallet was settled.
    using AnswerCallback = std::function<void(const std::string& code)>;

    static CashOutDesk& Instance();

    // Sends `order`; false (nothing sent) while another request is open or without a transport.
    bool Send(Order order, AnswerCallback onAnswer);

    bool Waiting() const { return waiting; }
    // The code of the last answer; empty before the first.
    const std::string& LastCode() const { return lastCode; }
    int Debits() const { return debits; }
    int Sent() const { return sent; }
    // The id the open (or the last failed) request was sent under.
    const std::string& RequestId() const { return requestId; }

private:
    void OnAnswer(uint64_t serial, const Order& order, const std::string& code);
    static void Debit(const Order& order);
    bool SameAsFailed(const Order& order) const;

    bool waiting = false;
    uint64_t serial = 0;  // of the open request: an answer of an older one settles nothing more
    std::string lastCode;
    std::string requestId;
    bool lastFailedUnanswered = false;
    Order lastFailed;
    AnswerCallback pending;
    int debits = 0;
    int sent = 0;
};
