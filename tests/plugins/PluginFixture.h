#pragma once
// PluginFixture: a fresh engine with the framework host, quick stand-ins (settings "sdk.*" with short
// delays), an empty preference store and one profile row, for the plug-in facades' tests.
#include <memory>
#include <string>

#include "data/GameData.h"
#include "data/Profile.h"
#include "engine/core/Settings.h"
#include "engine/prefs/Prefs.h"
#include "engine/sdk/AdMediation.h"
#include "engine/sdk/RemoteSettings.h"
#include "plugins/HostComponent.h"
#include "plugins/PluginManager.h"
#include "support/EngineFixture.h"

class PluginFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(Engine::Prefs::DeleteAll());
        ASSERT_TRUE(Engine::Settings::LoadText(kSettings));
        AddPlayer();
    }
    // A new start: a fresh runtime, whose store gets the one profile row again.
    void NewRuntime() {
        runtime.reset();
        runtime = std::make_unique<Engine::Runtime>();
        AddPlayer();
    }
    void AddPlayer() { TorviGame::GameData::Instance()->profileList.push_back(std::make_unique<Profile>()); }
    // Boots the ads facade and runs until the units have loaded and the remote fetch is done.
    PluginManager& BootAds() {
        PluginManager* plugins = PluginManager::Instance();
        plugins->Init();
        Advance(0.5f);
        return *plugins;
    }
    Engine::AdMediation& Ads() { return *FindHostComponent<Engine::AdMediation>(); }
    Engine::RemoteSettings& Remote() { return *FindHostComponent<Engine::RemoteSettings>(); }
    Profile& Player() { return *TorviGame::GameData::Instance()->profileList[0]; }

    static constexpr const char* kSettings = R"({
      "app": { "identifier": "com.example.test", "productName": "Test" },
      "links": { "storeDetailsPage": "https://store.example.com/details?id=" },
      "plugins": { "androidBannerId": "b", "androidInterstitialId1": "i1", "androidInterstitialId2": "i2",
                   "androidRewardedId1": "r1", "androidRewardedId2": "r2", "levelPointList": "2,5,2,x" },
      "sdk": { "deviceId": "device-1",
               "ads": { "loadSeconds": 0.1, "interstitialSeconds": 2, "rewardedSeconds": 15, "skipSeconds": 1 },
               "remote": { "fetchSeconds": 0.1, "outcome": "success",
                           "values": { "start": 40, "android_middle": 0, "end": 100, "android_dollar_ui": 1 } },
               "attribution": { "string": "", "delaySeconds": 0.1 },
               "social": { "profile": { "id": "42", "name": "Ann" }, "error": "" } } })";
};
