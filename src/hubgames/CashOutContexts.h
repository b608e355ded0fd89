#pragma once
// The cash-out views' own contexts. The hub's redeem view itself is opened with
// GlimraRedeemViewContext (hub/HubContexts.h); the arcade's views come from resource paths.
#include "hub/HubContexts.h"
#include "ui/BaseContext.h"

// "redeemRecordViewPrefab": the hub's page of past requests.
class GlimraRedeemRecordViewContext : public HubViewContext {
public:
    explicit GlimraRedeemRecordViewContext(const HubHost& hub)
        : HubViewContext(hub, "redeemRecordViewPrefab") {}
};

// The arcade's cash-out view.
class PaypalViewContext : public TorviGame::BaseContext {
public:
    static constexpr const char* kPath = "View/PaypalView";
    PaypalViewContext() : BaseContext(TorviGame::UIType(kPath)) {}
};

// The arcade's page of past requests.
class CashRecordViewContext : public TorviGame::BaseContext {
public:
    static constexpr const char* kPath = "View/CashRecordView";
    CashRecordViewContext() : BaseContext(TorviGame::UIType(kPath)) {}
};
