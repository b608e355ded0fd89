/*
 * Dresses a pooled platform for a level and breaks it apart on request. The order of
 * stackPartControls ties the steps together, since meshes and deadly indices are matched by
 * position in it. ShatterAllParts sets the pieces flying and starts a routine that deactivates the
 * object after the wait; InitValues can then prepare it for its next use.
 */
#include "arcade/StackController.h"

#include <glm/geometric.hpp>

#include "arcade/IngameManager.h"
#include "arcade/SceneLookup.h"
#include "arcade/StackPartController.h"
#include "engine/assets/FieldCodec.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routine/Routine.h"

namespace {
// The handle is tested again after the wait, because the platform can be destroyed meanwhile.
// Whatever hangs on the pieces is detached before FinishShatter, so it is not deactivated along
// with the platform.
Engine::Routine ReturnToPool(Engine::Ref<StackController> self) {
    co_await Engine::Wait(StackController::kShatterSeconds);
    if (!self) co_return;
    for (auto& part : self->stackPartControls)
        if (part) part->RemoveAllChilds();
    self->FinishShatter();
}
}  // namespace

void StackController::Reflect(Engine::Reflector& r) {
    r.Field("stackType", &StackController::stackType);
    r.Field("stackPartMeshRender", &StackController::stackPartMeshRender);
}

void StackController::Awake() {
    CollectParts();
}

void StackController::CollectParts() {
    stackPartControls.clear();
    Engine::Transform* t = GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i)
        if (auto* part = t->GetChild(i)->GetSceneObject()->GetComponent<StackPartController>())
            stackPartControls.emplace_back(part);
    // A reference that is already set is kept; otherwise the first piece stands for all of them in
    // GetYSize.
    if (!stackPartMeshRender && !stackPartControls.empty())
        stackPartMeshRender = stackPartControls.front()->GetComponent<Engine::MeshRenderer>();
}

void StackController::SetPieceMeshes(const std::vector<std::shared_ptr<Engine::Mesh>>& whole,
                                     const std::vector<std::shared_ptr<Engine::Mesh>>& seated) {
    if (stackPartControls.empty()) CollectParts();
    for (size_t i = 0; i < stackPartControls.size() && i < whole.size() && i < seated.size(); ++i)
        stackPartControls[i]->SetMeshes(whole[i], seated[i]);
}

void StackController::InitValues(float yAngle, const std::vector<int>& listDeadlyPartIndex,
                                 std::shared_ptr<Engine::Material> normalPart,
                                 std::shared_ptr<Engine::Material> deadlyPart) {
    // Every piece is rewritten, so marks from an earlier use do not survive. With four pieces and
    // the list {1, 7}, only piece 1 turns deadly; 7 matches nothing.
    for (size_t i = 0; i < stackPartControls.size(); ++i) {
        if (!stackPartControls[i]) continue;
        bool deadly = false;
        for (int index : listDeadlyPartIndex) deadly = deadly || index == int(i);
        stackPartControls[i]->SetDeadlyPart(deadly);
        stackPartControls[i]->SetMaterial(deadly ? deadlyPart : normalPart);
    }
    GetTransform()->SetRotation(Engine::QuatFromEuler({0.0f, yAngle, 0.0f}));
}

void StackController::ShatterAllParts() {
    // Further calls during the break are ignored, so the level is told once per break.
    if (isShattered_) return;
    isShattered_ = true;
    GetTransform()->SetParent(nullptr);
    if (!level) level = IngameManager::Instance();
    if (level) level->OnStackBroken();
    for (auto& part : stackPartControls)
        if (part) part->Shatter();
    StartRoutine(ReturnToPool(this));
}

void StackController::FinishShatter() {
    isShattered_ = false;
    GetSceneObject()->SetActive(false);
}

StackPartController* StackController::GetClosestStackPartController(const glm::vec3& position) const {
    StackPartController* closest = nullptr;
    float best = 1000.0f;
    for (auto& part : stackPartControls) {
        if (!part) continue;
        const float distance = glm::distance(part->GetCenterMeshPosition(), position);
        if (distance < best) {
            best = distance;
            closest = part.Get();
        }
    }
    return closest;
}

// Takes the platform's origin to lie at half its height: origin y 2 and extents.y 0.25 give a size
// of 0.5 and a top of 2.25.
float StackController::GetTopYAxis() const {
    return GetTransform()->Position().y + GetYSize() * 0.5f;
}

float StackController::GetYSize() const {
    return stackPartMeshRender ? stackPartMeshRender->WorldBounds().extents.y * 2.0f : 0.0f;
}
