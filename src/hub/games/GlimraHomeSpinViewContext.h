#pragma once
// GlimraHomeSpinViewContext: opens the home-spin reels for one spin card ("wheelGameViewPrefab").
#include <string>

#include "hub/HubContexts.h"

class GlimraHomeSpinViewContext : public HubViewContext {
public:
    GlimraHomeSpinViewContext(const HubHost& hub, std::string gameId)
        : HubViewContext(hub, "wheelGameViewPrefab"), gameId(std::move(gameId)) {}
    std::string gameId;  // the GlimHomeSpinData row's id
};
