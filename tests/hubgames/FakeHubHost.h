/*
 * Answers what the hub games ask of their host from plain fields that a test sets beforehand, and
 * records what they do to it. Rewards go straight into row 0 of the profile list, the row
 * HubGamesFixture hands out as TheProfile, so a test can check the flight and the balance
 * together. The fly-in bodies await nothing, so no animation time has to pass.
 */
#pragma once
// FakeHubHost: a hub host for the hub games' tests. View templates come from the data folder under
// "Hub/Views/<Name>" (field "<name>ViewPrefab"); a field listed in `missing` has none. Fly-ins credit
// the wallet at once and are counted.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "data/Profile.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/routine/Routine.h"
#include "hub/HubHost.h"
#include "hubgames/HubViewPaths.h"

class FakeHubHost : public HubHost {
public:
    bool haveCashOut = true;
    std::set<std::string> missing;
    std::vector<int> coinFlights;
    std::vector<float> moneyFlights;

    bool HaveCashOut() const override { return haveCashOut; }
    void OnNavigateBtnClick(int index) override { page = index; }
    int CurrentPage() const override { return page; }
    void ChangeSpinGameMode(bool) override {}
    void GenerateScratchCard() override {}
    const std::vector<GlimHomeSpinData*>& ChoosenSpinDataList() const override { return spins; }
    const std::vector<GlimScratchData*>& ChoosenScratchDataList() const override { return scratches; }
    Engine::Routine FlyCoin(int coinAdd) override {
        coinFlights.push_back(coinAdd);
        // Row 0 has to exist, so the tables must be loaded before a reward flies in.
        Profile& profile = *TorviGame::GameData::Instance()->profileList[0];
        profile.SetCoin(profile.Coin() + coinAdd);
        co_return;
    }
    Engine::Routine FlyMoney(float moneyAdd) override {
        moneyFlights.push_back(moneyAdd);
        Profile& profile = *TorviGame::GameData::Instance()->profileList[0];
        profile.SetDollar(profile.Dollar() + moneyAdd);
        co_return;
    }
    std::shared_ptr<const Engine::Template> ViewTemplate(std::string_view field) const override {
        const std::string path = HubViewPaths::ForField(field);
        // The field is copied into a string because this set cannot be searched by a string_view.
        // An unknown field yields an empty path and gets null too.
        if (missing.count(std::string(field)) || path.empty()) return nullptr;
        return Engine::Template::LoadResource(path);
    }
    bool LeaderboardReady() const override { return leaderboardReady; }
    bool leaderboardReady = false;

private:
    int page = 0;
    std::vector<GlimHomeSpinData*> spins;
    std::vector<GlimScratchData*> scratches;
};
