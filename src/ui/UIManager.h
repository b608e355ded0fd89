#pragma once
// UIManager: turns a UIType into its live view object. The first request instantiates the view's
// template as the last child of the scene's view root (so it draws above the views made before it)
// and caches it; later requests return the cached object while it lives. A view that destroyed
// itself (or is being destroyed this frame) counts as absent and is made afresh.
// Each scene's root component calls Init when the scene starts. Main thread only.
#include <unordered_map>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/WorldSystem.h"
#include "ui/UIType.h"

namespace TorviGame {

class UIManager : public Engine::WorldSystem {
public:
    // The running world's manager, created on first use.
    static UIManager* Instance();

    // Binds to the scene's view root, the active object named "UIRoot": forgets every cached view,
    // empties the view stack (without telling any view), puts the root's canvas on the sorting layer
    // "UI2" and destroys the root's children. Each scene thus starts with no views.
    void Init();
    // The view root's transform, or nullptr before Init found one.
    Engine::Transform* Canvas() const { return canvas.Get(); }

    // The live view object of `uiType`, created on demand; nullptr (logged) when its template is
    // missing.
    Engine::SceneObject* GetSingleUI(const UIType& uiType);
    // The live view object of `uiType` if one exists; never creates one (the automation driver).
    Engine::SceneObject* FindSingleUI(const UIType& uiType) const;
    // Destroys the cached view object of `uiType`, if any, and forgets it.
    void DestroySingleUI(const UIType& uiType);

private:
    std::unordered_map<UIType, Engine::Ref<Engine::SceneObject>> _UIDict;
    Engine::Ref<Engine::Transform> canvas;
};

}  // namespace TorviGame
