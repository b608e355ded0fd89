/*
 * Keeps at most one cached view object per UIType and ties that cache to the view root of the
 * current scene. Init has to run before views are requested, since GetSingleUI parents new views
 * under the transform Init stored, and running Init again drops all cached entries. A cached
 * reference can outlast its object, so both lookups pass it through IsLive before handing the
 * object out. Opening order is not tracked here: that belongs to ContextManager, which Init
 * empties together with the cache.
 */
#include "ui/UIManager.h"

#include <string_view>

#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "ui/ContextManager.h"

namespace TorviGame {
namespace {

constexpr std::string_view kViewRootName = "UIRoot";
constexpr std::string_view kViewSortingLayer = "UI2";

Engine::SceneObject* FindActiveByName(Engine::SceneObject& object, std::string_view name) {
    // An inactive object ends the search of its whole subtree, so a root placed under an inactive
    // parent is not found even when its own flag is on.
    if (!object.ActiveInHierarchy()) return nullptr;
    if (object.Name() == name) return &object;
    // Depth first: the complete subtree of an earlier child is searched before the next sibling,
    // which decides the winner when two objects share the name.
    for (Engine::Transform* child : object.GetTransform()->Children())
        if (auto* found = FindActiveByName(*child->GetSceneObject(), name)) return found;
    return nullptr;
}

// The first active object of that name in the active scene, then among the objects kept across loads.
Engine::SceneObject* FindActiveByName(std::string_view name) {
    for (Engine::Scene* scene : {Engine::Scenes::Active(), Engine::Scenes::Persistent()}) {
        if (!scene) continue;
        for (auto& root : scene->Roots())
            if (auto* found = FindActiveByName(*root, name)) return found;
    }
    return nullptr;
}

void SetSortingLayer(Engine::SceneObject& root, std::string_view layer) {
    if (auto* rootCanvas = root.GetComponent<Engine::Canvas>())
        rootCanvas->sortingLayer = layer;
    else
        Engine::Log::Warning(
            "[UIManager] \"UIRoot\" has no Canvas component; add one so that its views are drawn");
}

// The null test comes first because it guards the dereference. An object whose destruction was
// requested can still be reachable, hence the second test.
bool IsLive(const Engine::Ref<Engine::SceneObject>& view) {
    return view && !view->IsDestroyRequested();
}

}  // namespace

UIManager* UIManager::Instance() {
    return &Engine::World::Running().Need<UIManager>();
}

void UIManager::Init() {
    // Both clears come before the root search, so views of the previous scene are forgotten even
    // when no root is found and the function returns early.
    _UIDict.clear();
    ContextManager::Instance()->Clear();
    Engine::SceneObject* root = FindActiveByName(kViewRootName);
    if (!root) {
        // Without this reset, later views would still be parented to the root found by an earlier
        // Init.
        canvas.Reset();
        Engine::Log::Error(
            "[UIManager] the scene has no active object named \"UIRoot\"; views will "
            "open outside any canvas until a scene with one calls Init");
        return;
    }
    canvas = root->GetTransform();
    SetSortingLayer(*root, kViewSortingLayer);
    // Counting down keeps the remaining indices valid even if a child leaves the list as it is
    // destroyed.
    for (int i = canvas->ChildCount() - 1; i >= 0; --i)
        Engine::SceneObject::Destroy(canvas->GetChild(i)->GetSceneObject());
}

Engine::SceneObject* UIManager::GetSingleUI(const UIType& uiType) {
    // A dead entry is not erased here; it falls through to the creation below and is overwritten
    // there.
    if (auto it = _UIDict.find(uiType); it != _UIDict.end() && IsLive(it->second)) return it->second.Get();
    std::shared_ptr<const Engine::Template> source = uiType.viewTemplate;
    // A template handed over as an object wins; the path is loaded only when there is none.
    if (!source && !uiType.Path().empty()) source = Engine::Template::LoadResource(uiType.Path());
    if (!source) {
        Engine::Log::Error("View预设体为空，路径为: " + uiType.Path());
        return nullptr;
    }
    if (!canvas)
        Engine::Log::Warning("[UIManager] no view root for " + uiType.ToString() +
                             "; call UIManager::Init when the scene starts");
    Engine::SceneObject* view = Engine::Instantiate(*source, canvas.Get());
    if (!view) return nullptr;
    view->SetName(uiType.Name());
    // A plain insert would leave a dead entry in place, and each later request would then build
    // another view.
    _UIDict.insert_or_assign(uiType, Engine::Ref<Engine::SceneObject>(view));
    return view;
}

Engine::SceneObject* UIManager::FindSingleUI(const UIType& uiType) const {
    auto it = _UIDict.find(uiType);
    return it != _UIDict.end() && IsLive(it->second) ? it->second.Get() : nullptr;
}

void UIManager::DestroySingleUI(const UIType& uiType) {
    auto it = _UIDict.find(uiType);
    if (it == _UIDict.end()) return;
    if (it->second) Engine::SceneObject::Destroy(it->second.Get());
    _UIDict.erase(it);
}

}  // namespace TorviGame
