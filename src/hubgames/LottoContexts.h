#pragma once
// The lotto page's own view contexts, each built from the hub's template field named beside it.
#include <functional>

#include "hub/HubContexts.h"

// "lottoAddNumberViewPrefab": the number picker; `closeCallback` refreshes the page.
class GlimraLottoAddNumberViewContext : public HubViewContext {
public:
    GlimraLottoAddNumberViewContext(const HubHost& hub, std::function<void()> closeCallback)
        : HubViewContext(hub, "lottoAddNumberViewPrefab", false, std::move(closeCallback)) {}
};

// "lottoNumbersViewPrefab": the player's tickets and the winning numbers.
class GlimraLottonNumbersViewContext : public HubViewContext {
public:
    explicit GlimraLottonNumbersViewContext(const HubHost& hub)
        : HubViewContext(hub, "lottoNumbersViewPrefab") {}
};

// "lottoHelpViewPrefab": the prize list and the check box that keeps the help from opening by itself.
class GlimraLottoHelpViewContext : public HubViewContext {
public:
    explicit GlimraLottoHelpViewContext(const HubHost& hub) : HubViewContext(hub, "lottoHelpViewPrefab") {}
};
