// The driver's layout command: where a UI object sits on screen, as the player sees it this frame, so
// tests can check that views stay on screen and do not cover each other in any window shape.
#include <algorithm>

#include <glm/vec4.hpp>

#include "app/Driver.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/CanvasFrame.h"

using Json = Driver::Json;
using Engine::Fail;
using Engine::Ok;
using Engine::Result;

namespace {

// The object's rect in screen pixels (from the lower-left corner of the picture), rotation ignored.
Result<> RectOf(const Json& request, Json& reply) {
    Engine::SceneObject* object = TRY(Driver::RequireObject(request));
    const Engine::CanvasFrame frame = Engine::CanvasFrame::Build();
    const auto toDraw = frame.ToDrawOf(*object);
    if (!toDraw) return Fail("\"" + object->Name() + "\" is not under an active canvas with a rect");
    const Engine::Rect local = object->GetRectTransform()->LocalRect();
    glm::vec2 lo{1e30f}, hi{-1e30f};
    for (glm::vec2 corner : {local.min, local.Max(), glm::vec2{local.min.x, local.Max().y},
                             glm::vec2{local.Max().x, local.min.y}}) {
        const glm::vec4 p = *toDraw * glm::vec4(corner, 0.0f, 1.0f);
        lo = glm::min(lo, glm::vec2(p) * frame.ScaleFactor());
        hi = glm::max(hi, glm::vec2(p) * frame.ScaleFactor());
    }
    reply["rect"] = {{"x", lo.x}, {"y", lo.y}, {"width", hi.x - lo.x}, {"height", hi.y - lo.y}};
    reply["active"] = object->ActiveInHierarchy();
    reply["screen"] = {Engine::Screen::Width(), Engine::Screen::Height()};
    return Ok();
}

}  // namespace

void AddLayoutCommands(Driver& driver) {
    driver.Add("rect", RectOf);
}
