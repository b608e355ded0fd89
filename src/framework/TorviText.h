#pragma once
// TorviText: shows the localized text of `textKey` (LTLocalization::GetText) on the Text label of
// its object. The text is set once, when the label first becomes active; a language switch later
// does not change labels that already show a text. Template field: "textKey".
#include <string>

#include "engine/core/Component.h"

namespace Engine {
class Reflector;
}

namespace TorviGame {

class TorviText : public Engine::Component {
public:
    std::string textKey;

    static void Reflect(Engine::Reflector& r);
    void Awake() override;
};

}  // namespace TorviGame
