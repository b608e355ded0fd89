// The driver's text-fit command: every label shown under an object, with the room its rect gives and
// the room its text needs at the size it is drawn at, so tests can catch labels that run over or wrap
// where they should not.
#include "app/Driver.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

using Json = Driver::Json;
using Engine::Ok;
using Engine::Result;

namespace {

// The room the label needs at its drawn size: [widest line unwrapped, height wrapped at its width].
glm::vec2 Needs(Engine::Text& text) {
    const int drawn = text.AppliedFontSize();
    const int kept = text.fontSize;
    text.fontSize = drawn;
    const glm::vec2 needs{text.PreferredWidth(), text.PreferredHeight()};
    text.fontSize = kept;
    return needs;
}

Result<> Texts(const Json& request, Json& reply) {
    Engine::SceneObject* root = TRY(Driver::RequireObject(request));
    Json& texts = reply["texts"] = Json::array();
    for (Engine::Text* text : root->GetComponentsInChildren<Engine::Text>()) {
        if (!text->IsActiveAndEnabled() || text->GetText().empty()) continue;
        const glm::vec2 room = text->GetRectTransform()->LocalRect().size;
        const glm::vec2 needs = Needs(*text);
        // A wrapping label may break between words; one that does not wrap must fit on its line.
        const bool fits = needs.y <= room.y + 0.5f && (text->wrap ? true : needs.x <= room.x + 0.5f);
        texts.push_back({{"path", Driver::PathOf(*text->GetSceneObject())},
                         {"text", text->GetText()},
                         {"room", {room.x, room.y}},
                         {"needs", {needs.x, needs.y}},
                         {"fits", fits}});
    }
    return Ok();
}

}  // namespace

void AddHubPlayCommands(Driver& driver) {
    driver.Add("texts", Texts);
}
