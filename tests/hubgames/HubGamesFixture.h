#pragma once
// HubGamesFixture: the table fixture with the shipped hub-game rows (gift-card prices and cash-out
// threshold, tokens per dollar, ten ticket slots, the six lotto prizes, two raffles with their timers), the
// hub games' templates copied into the data folder, a UI root for views, and a FakeHubHost ("Hub") under
// which a page template can be placed at its path.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../data/TableFixture.h"
#include "FakeHubHost.h"
#include "engine/assets/Template.h"
#include "engine/core/Clock.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"
#include "hubgames/RegisterHubGamesComponents.h"
#include "plugins/RegisterPluginComponents.h"
#include "ui/ContextManager.h"
#include "ui/RegisterUiComponents.h"
#include "ui/UIManager.h"

class HubGamesFixture : public TableFixture {
protected:
    void SetUp() override {
        TableFixture::SetUp();
        Engine::Clock::ResetShift();
        sections[1] = "0\tdaily_reward\t86400\t1\n5\traffle_daily\t86400\t0\n6\traffle_weekend\t259200\t0";
        sections[2] = "0\t[20000,40000,60000]\t100\t0123456789abcdef0123456789abcdef\tnull\t0.25\t[3,5]";
        sections[5] = "0\t60\t0.05\t4000\t30\t3\t5";
        sections[8] =
            "0\t0\t200\t0\t0.15\n1\t0\t1000\t0\t0.03\n2\t0\t5000\t0\t0.004\n3\t1\t20000\t10\t0.0004\n"
            "4\t1\t50000\t100\t0.00002\n5\t1\t100000\t1000\t0.000001";
        std::string slots;
        for (int i = 0; i < 10; ++i) slots += (i ? "\n" : "") + std::to_string(i) + "\t[0,0,0,0,0,0]\t0\t0";
        sections[9] = slots;
        sections[10] =
            "0\tDaily Raffle\t5\t30\traffle_daily\t0\n1\tWeekend Raffle\t20\t500\traffle_weekend\t0";
        CopyTemplates();
        Engine::Input::Install(runtime->GetWorld());
        Engine::UiSystem::Install(runtime->GetWorld());
        Engine::Tweens::Install(runtime->GetWorld());
        Engine::RegisterEngineUiComponents(runtime->Types());
        RegisterUiComponents(runtime->Types());
        RegisterPluginComponents(runtime->Types());
        RegisterHubGamesComponents(runtime->Types());
    }
    void TearDown() override {
        Engine::Clock::ResetShift();
        TableFixture::TearDown();
    }

    // Loads the tables and builds the UI root and the host.
    void Start() {
        ASSERT_TRUE(Load());
        Engine::SceneObject* ui = Engine::SceneObject::Create("UIRoot", nullptr, Engine::TransformKind::Rect);
        ui->AddComponent<Engine::Canvas>();
        TorviGame::UIManager::Instance()->Init();
        Engine::SceneObject* hubObject =
            Engine::SceneObject::Create("Hub", nullptr, Engine::TransformKind::Rect);
        hub = hubObject->AddComponent<FakeHubHost>();
    }

    // Places the page template `path` under the host at `where` ("content/lotto") and returns its part.
    template <class Part>
    Part* PlacePage(const std::string& path, const std::string& where) {
        Engine::Transform* parent = hub->GetTransform();
        std::string rest = where;
        for (size_t slash; (slash = rest.find('/')) != std::string::npos; rest = rest.substr(slash + 1)) {
            Engine::Transform* next = parent->Find(rest.substr(0, slash));
            parent =
                next ? next
                     : Engine::SceneObject::Create(rest.substr(0, slash), parent, Engine::TransformKind::Rect)
                           ->GetTransform();
        }
        Engine::SceneObject* page = Engine::Instantiate(path, parent);
        EXPECT_TRUE(page) << path;
        if (!page) return nullptr;
        page->SetName(rest);
        return page->GetComponent<Part>();
    }

    Profile& TheProfile() { return *Data().profileList[0]; }
    TorviGame::ContextManager& Stack() { return *TorviGame::ContextManager::Instance(); }
    // The name of the top view's object, or "" for an empty stack.
    std::string TopView() {
        auto top = Stack().PeekOrNull();
        return top ? top->ViewType().Name() : std::string();
    }
    // The top view's object, or null for an empty stack.
    Engine::SceneObject* TopViewObject() {
        auto top = Stack().PeekOrNull();
        return top ? TorviGame::UIManager::Instance()->FindSingleUI(top->ViewType()) : nullptr;
    }
    // The top view's component `View`, or null.
    template <class View>
    View* Shown() {
        Engine::SceneObject* object = TopViewObject();
        return object ? object->GetComponent<View>() : nullptr;
    }
    void Step(int frames = 1) { runtime->Step(frames); }
    void Advance(float seconds) { runtime->Advance(seconds); }

    FakeHubHost* hub = nullptr;

private:
    void CopyTemplates() {
        namespace fs = std::filesystem;
        const fs::path data = Engine::App::DataPath();
        const fs::path source = TORVI_SOURCE_DIR;
        fs::create_directories(data / "View");
        fs::create_directories(data / "Prefab");
        fs::copy(source / "assets/bundles/gamescene/Hub", data / "Hub", fs::copy_options::recursive);
        for (const char* name : {"PaypalView.json", "CashRecordView.json"})
            fs::copy(source / "assets/templates/View" / name, data / "View" / name);
        fs::copy(source / "assets/templates/Prefab/lock_loading.json", data / "Prefab/lock_loading.json");
    }
};
