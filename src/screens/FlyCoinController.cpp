/*
 * Spawns bursts of pooled icons and flies them to a target. FlyCoin places the icons, records the
 * burst and starts Fly, a routine that waits, starts the tweens, waits again and hands the icons
 * back through ReturnIcons. The burst is shared between bursts_, which InFlight counts over, and
 * the routine, which erases it from that list at the end.
 */
#include "screens/FlyCoinController.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "framework/ResourceManager.h"
#include "screens/ViewManager.h"

namespace {
constexpr int kPoolGrowth = 10;
constexpr float kFlightSpread = 0.3f;
constexpr float kLandedScale = 0.8f;

// The square root spreads the points evenly over the area: a disc of half the radius holds a
// quarter of the area, and the draw 0.25 gives radius 0.5.
glm::vec3 PointInUnitDisc() {
    const float angle = Engine::Random::Range(0.0f, 6.2831853f);
    const float radius = std::sqrt(Engine::Random::Value());
    return {std::cos(angle) * radius, std::sin(angle) * radius, 0.0f};
}
}  // namespace

FlyCoinController* FlyCoinController::Instance() {
    ViewManager* views = ViewManager::Instance();
    return views ? views->GetComponent<FlyCoinController>() : nullptr;
}

void FlyCoinController::Awake() {
    layer_ = GetTransform()->Find("FlyLayer");
    if (!layer_) layer_ = GetTransform();
}

int FlyCoinController::InFlight() const {
    int n = 0;
    for (auto& burst : bursts_) n += int(burst->icons.size());
    return n;
}

void FlyCoinController::FlyCoin(const std::string& iconTemplate, glm::vec3 basePosition,
                                Engine::Transform* targetTransform, int count, float coinStartRadius,
                                float waitTime, float flyTime) {
    auto source = Engine::Resources::Load<Engine::Template>(iconTemplate);
    if (!source) {
        Engine::Log::Error("the fly-in icon \"" + iconTemplate + "\" is missing; the reward shows no icons");
        return;
    }
    auto burst = std::make_shared<Burst>();
    // A negative count is raised to 0 first; cast to size_t unchanged it would ask for a huge
    // reservation.
    burst->icons.reserve(size_t(std::max(count, 0)));
    TorviGame::ResourceManager* pool = TorviGame::ResourceManager::Instance();
    for (int i = 0; i < count; ++i) {
        Engine::SceneObject* icon = pool->Get(source, true, kPoolGrowth);
        if (!icon) break;
        Engine::Transform* t = icon->GetTransform();
        t->SetParent(layer_.Get());
        t->SetPosition(basePosition + PointInUnitDisc() * coinStartRadius);
        t->SetLocalScale({1, 1, 1});
        burst->icons.emplace_back(t);
    }
    bursts_.push_back(burst);
    StartRoutine(Fly(this, burst, targetTransform, waitTime, flyTime));
}

Engine::Routine FlyCoinController::Fly(Engine::Ref<FlyCoinController> self, std::shared_ptr<Burst> burst,
                                       Engine::Ref<Engine::Transform> target, float waitTime, float flyTime) {
    co_await Engine::Wait(waitTime);
    // The controller may be gone after a wait, so self is tested before it is used.
    if (!self) co_return;
    for (auto& icon : burst->icons) {
        if (!icon) continue;
        Engine::Tweens::Scale(icon.Get(), kLandedScale, 1.0f)->SetEase(Engine::Ease::InExpo);
        if (target) {
            const float time = Engine::Random::Range(flyTime - kFlightSpread, flyTime + kFlightSpread);
            // A short flyTime can draw a time below zero, 0.2 gives -0.1 to 0.5, so the flight
            // lasts at least 0.05 s.
            Engine::Tweens::Move(icon.Get(), target->Position(), std::max(time, 0.05f))
                ->SetEase(Engine::Ease::InExpo);
        }
    }
    co_await Engine::Wait(flyTime);
    if (!self) co_return;
    self->ReturnIcons(*burst);
    auto& bursts = self->bursts_;
    bursts.erase(std::remove(bursts.begin(), bursts.end(), burst), bursts.end());
}

void FlyCoinController::ReturnIcons(Burst& burst) {
    TorviGame::ResourceManager* pool = TorviGame::ResourceManager::Instance();
    for (auto& icon : burst.icons) {
        if (!icon) continue;
        // Flights drawn longer than flyTime are still running here, with flyTime 1 up to 1.3 s;
        // their tweens are killed so that they do not go on moving an icon the pool has taken
        // back.
        Engine::Tweens::Kill(icon.Get());
        pool->ReturnTransformToPool(icon.Get());
    }
    burst.icons.clear();
}
