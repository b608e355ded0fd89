/*
 * Checks the pooled overlay that blocks input to a panel while something loads. The fixture writes
 * the shipped template into the test data and builds a canvas with a panel and a button under it.
 * CreateLockLoading then places a lock on the panel, and the tests look at its position, size,
 * tint and tap handling, and at its way back through the pool. Component types must be registered
 * and the template written before the first lock is created.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTypes.h"
#include "framework/LockLoading.h"
#include "framework/ResourceManager.h"
#include "support/EngineFixture.h"
#include "ui/RegisterUiComponents.h"

using namespace TorviGame;

namespace {

class PoolLockLoadingTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::RegisterEngineUiComponents(runtime->Types());
        RegisterUiComponents(runtime->Types());
        std::ifstream shipped(TORVI_SOURCE_DIR "/assets/templates/Prefab/lock_loading.json");
        std::stringstream text;
        text << shipped.rdbuf();
        WriteData("Prefab/lock_loading.json", text.str());

        Engine::SceneObject* canvas =
            Engine::SceneObject::Create("UIRoot", nullptr, Engine::TransformKind::Rect);
        canvas->AddComponent<Engine::Canvas>();
        Engine::SceneObject* view =
            Engine::SceneObject::Create("view", canvas->GetTransform(), Engine::TransformKind::Rect);
        // The size and offset differ from the defaults, so a lock that ignored its parent's
        // rectangle would not match it.
        panel = view->GetRectTransform();
        panel->sizeDelta = {400, 300};
        panel->SetAnchoredPosition({100, -50});
        button = Engine::SceneObject::Create("button", panel, Engine::TransformKind::Rect);
        button->AddComponent<Engine::Image>();
    }
    Engine::RectTransform* panel = nullptr;
    Engine::SceneObject* button = nullptr;
};

}  // namespace

TEST_F(PoolLockLoadingTest, TheLockCoversItsParentOnTopAndCatchesTheTaps) {
    const Engine::Color tint{0, 0, 0, 0.5f};
    Engine::SceneObject* lock = CreateLockLoading(panel, tint);
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lock->GetTransform()->Parent(), panel);
    // The button holds index 0, so index 1 puts the lock after it and therefore on top.
    EXPECT_EQ(lock->GetTransform()->GetSiblingIndex(), 1) << "last among the parent's children";
    EXPECT_EQ(lock->GetComponent<Engine::Image>()->color, tint);
    EXPECT_EQ(lock->GetTransform()->LocalScale(), glm::vec3(1));

    Engine::Rect covered = lock->GetRectTransform()->WorldRect();
    Engine::Rect under = panel->WorldRect();
    // The lock reaches 5 units past the parent on each side: the minimum moves by 5 and the size
    // grows by 10 on both axes.
    EXPECT_EQ(covered.min, under.min - glm::vec2(5));
    EXPECT_EQ(covered.size, under.size + glm::vec2(10));
    EXPECT_EQ(Engine::EventSystem::TapObject(button).hit.Get(), lock) << "the button below is covered";
    for (const auto& entry : Engine::Log::History())
        EXPECT_NE(entry.level, Engine::LogLevel::Error) << entry.message;
}

TEST_F(PoolLockLoadingTest, AReturnedLockIsTheOneHandedOutNext) {
    Engine::SceneObject* first = CreateLockLoading(panel, Engine::Color::White());
    ResourceManager::Instance()->ReturnObjectToPool(first);
    // Button and lock made two children; only the button is left.
    EXPECT_EQ(panel->ChildCount(), 1) << "parked under the pool again";
    EXPECT_EQ(CreateLockLoading(panel, Engine::Color::White()), first);
    EXPECT_EQ(ResourceManager::Instance()->FindPool("Prefab/lock_loading")->inflationType,
              PoolInflationType::INCREMENT);
}
