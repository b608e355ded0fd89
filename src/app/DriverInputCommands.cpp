// The driver's pointer and keyboard commands. They go through the engine's input and event system,
// exactly as a player's touches do: a covered or non-interactable button does not fire.
#include "app/Driver.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"

using Json = Driver::Json;
using namespace Engine;

namespace {

// An empty reference becomes JSON null, so the key is present in the reply either way.
Json PathOrNull(const Ref<SceneObject>& object) {
    return object ? Json(Driver::PathOf(*object.Get())) : Json(nullptr);
}

// [x, y] as given: a point or a movement in window pixels.
Result<glm::vec2> ReadPair(const Json& value, const char* key) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
        return Fail(std::string("\"") + key + "\" must be [x, y] in window pixels");
    return glm::vec2(value[0].get<float>(), value[1].get<float>());
}

// A point in window pixels as the engine's input takes it: from the corner of the picture, which
// sits inside the window's bars.
Result<glm::vec2> ReadPoint(const Json& value, const char* key) {
    const glm::vec2 point = TRY(ReadPair(value, key));
    const PixelRect picture = Screen::Letterbox();
    return point - glm::vec2(picture.x, picture.y);
}

// Where a request points: an object's centre on screen ("path") or window pixels ("at": [x, y]).
Result<glm::vec2> TargetPoint(const Json& request) {
    if (request.contains("at")) return ReadPoint(request["at"], "at");
    SceneObject* object = TRY(Driver::RequireObject(request));
    auto point = EventSystem::ScreenPositionOf(*object);
    if (!point) return Fail("\"" + object->Name() + "\" is not on screen");
    return *point;
}

void ReplyTap(const TapResult& tap, Json& reply) {
    reply["hit"] = PathOrNull(tap.hit);
    reply["receiver"] = PathOrNull(tap.receiver);
}

Result<int> FramesOf(const Json& request, int fallback) {
    int64_t frames = TRY(Driver::OptionalInt(request, "frames", fallback));
    if (frames < 1 || frames > 600) return Fail("\"frames\" must be between 1 and 600");
    return static_cast<int>(frames);
}

// The end of a drag: "to", or "from" plus "delta".
Result<glm::vec2> DragEnd(const Json& request, glm::vec2 from) {
    if (request.contains("to")) return ReadPoint(request["to"], "to");
    if (request.contains("delta")) return from + TRY(ReadPair(request["delta"], "delta"));
    return Fail("drag needs \"to\" or \"delta\"");
}

}  // namespace

void AddInputCommands(Driver& driver) {
    Runtime& runtime = driver.GetRuntime();
    driver.Add("tap", [&runtime](const Json& request, Json& reply) -> Result<> {
        TapResult tap = request.contains("at") ? EventSystem::TapAt(TRY(TargetPoint(request)))
                                               : EventSystem::TapObject(TRY(Driver::RequireObject(request)));
        ReplyTap(tap, reply);
        runtime.Step(1);  // let the game react to the click within a frame
        return Ok();
    });
    driver.Add("press", [&runtime](const Json& request, Json& reply) -> Result<> {
        glm::vec2 point = TRY(TargetPoint(request));
        Input::InjectPointer(PointerAction::Down, point);
        runtime.Step(1);
        reply["pressed"] = PathOrNull(Ref<SceneObject>(EventSystem::Pressed()));
        return Ok();
    });
    driver.Add("release", [&runtime](const Json& request, Json&) -> Result<> {
        glm::vec2 point = request.contains("at") || request.contains("path") ? TRY(TargetPoint(request))
                                                                             : Input::PointerPosition();
        Input::InjectPointer(PointerAction::Up, point);
        runtime.Step(1);
        return Ok();
    });
    driver.Add("drag", [&runtime](const Json& request, Json& reply) -> Result<> {
        glm::vec2 from =
            request.contains("from") ? TRY(ReadPoint(request["from"], "from")) : TRY(TargetPoint(request));
        glm::vec2 to = TRY(DragEnd(request, from));
        int frames = TRY(FramesOf(request, 10));
        Input::InjectPointer(PointerAction::Down, from);
        runtime.Step(1);
        for (int i = 1; i <= frames; ++i) {
            Input::InjectPointer(PointerAction::Move, from + (to - from) * (static_cast<float>(i) / frames));
            runtime.Step(1);
        }
        Input::InjectPointer(PointerAction::Up, to);
        runtime.Step(1);
        reply["frames"] = frames + 2;
        return Ok();
    });
    driver.Add("type", [&runtime](const Json& request, Json& reply) -> Result<> {
        SceneObject* object = TRY(Driver::RequireObject(request));
        auto* field = object->GetComponent<InputField>();
        if (!field) return Fail("\"" + object->Name() + "\" has no InputField");
        std::string text = TRY(Driver::RequireString(request, "text"));
        if (!field->IsFocused()) {
            ReplyTap(EventSystem::TapObject(object), reply);
            runtime.Step(1);
        }
        if (!field->IsFocused())
            return Fail("the input field did not take the focus (covered or not interactable)");
        Input::InjectText(text);
        runtime.Step(1);
        reply["text"] = field->GetText();
        return Ok();
    });
    driver.Add("screenshot", [](const Json& request, Json& reply) -> Result<> {
        std::string file = TRY(Driver::RequireString(request, "file"));
        TRY(Screenshot::Capture(file));
        reply["file"] = file;
        return Ok();
    });
}
