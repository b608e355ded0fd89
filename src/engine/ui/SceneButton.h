#pragma once
// SceneButton: loads a scene when the Button on its object is clicked — navigation that authored
// content (a scene file or a content bundle) can wire up without code of its own.
//
// Template fields: "scene" (the scene's name).
#include <string>

#include "engine/core/Component.h"

namespace Engine {

class Reflector;

class SceneButton : public Component {
public:
    std::string scene;

    static void Reflect(Reflector& r);
    void Awake() override;
};

}  // namespace Engine
