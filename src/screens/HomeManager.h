#pragma once
// HomeManager: the component of the level scene that brings up its screens. When created it makes
// sure the UI root exists (ViewManager, kept across loads) and binds the view stack to the root's
// popup layer. On start it closes the hub's content bundle (the way back from the hub leads here),
// switches the root to the level's views, on cash-out installs that never dismissed it opens the
// money notice, and shows the banner ad along the bottom edge.
#include "engine/core/Component.h"

namespace Engine {
class Reflector;
}

class HomeManager : public Engine::Component {
public:
    static void Reflect(Engine::Reflector&) {}
    void Awake() override;
    void Start() override;
};
