// The driver's pointer and keyboard commands. They go through the engine's input and event system,
// exactly as a player's touches do: a covered or non-interactable button does not fire.
#include "app/Driver.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"

using Json = Driver::Json;
using namespace Engine;

namespace {

Json PathOrNull(const Ref<SceneObject>& object) {
    return object ? Json(Driver::PathOf(*object.Get())) : Json(nullptr);
}

glm::vec2 ReadPoint(const Json& value, const char* key) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
        throw DriverError(std::string("\"") + key + "\" must be [x, y] in window pixels");
    return {value[0].get<float>(), value[1].get<float>()};
}

// Where a request points: an object's centre on screen ("path") or window pixels ("at": [x, y]).
glm::vec2 TargetPoint(const Json& request) {
    if (request.contains("at")) return ReadPoint(request["at"], "at");
    SceneObject* object = Driver::RequireObject(request);
    auto point = EventSystem::ScreenPositionOf(*object);
    if (!point) throw DriverError("\"" + object->Name() + "\" is not on screen");
    return *point;
}

void ReplyTap(const TapResult& tap, Json& reply) {
    reply["hit"] = PathOrNull(tap.hit);
    reply["receiver"] = PathOrNull(tap.receiver);
}

int FramesOf(const Json& request, int fallback) {
    int64_t frames = request.contains("frames") ? Driver::RequireInt(request, "frames") : fallback;
    if (frames < 1 || frames > 600) throw DriverError("\"frames\" must be between 1 and 600");
    return static_cast<int>(frames);
}

}  // namespace

void AddInputCommands(Driver& driver) {
    Runtime& runtime = driver.GetRuntime();
    driver.Add("tap", [&runtime](const Json& request, Json& reply) {
        TapResult tap = request.contains("at") ? EventSystem::TapAt(TargetPoint(request))
                                               : EventSystem::TapObject(Driver::RequireObject(request));
        ReplyTap(tap, reply);
        runtime.Step(1);  // let the game react to the click within a frame
    });
    driver.Add("press", [&runtime](const Json& request, Json& reply) {
        glm::vec2 point = TargetPoint(request);
        Input::InjectPointer(PointerAction::Down, point);
        runtime.Step(1);
        reply["pressed"] = PathOrNull(Ref<SceneObject>(EventSystem::Pressed()));
    });
    driver.Add("release", [&runtime](const Json& request, Json&) {
        glm::vec2 point = request.contains("at") || request.contains("path") ? TargetPoint(request)
                                                                             : Input::PointerPosition();
        Input::InjectPointer(PointerAction::Up, point);
        runtime.Step(1);
    });
    driver.Add("drag", [&runtime](const Json& request, Json& reply) {
        glm::vec2 from = request.contains("from") ? ReadPoint(request["from"], "from") : TargetPoint(request);
        glm::vec2 to = request.contains("to")      ? ReadPoint(request["to"], "to")
                       : request.contains("delta") ? from + ReadPoint(request["delta"], "delta")
                                                   : throw DriverError("drag needs \"to\" or \"delta\"");
        int frames = FramesOf(request, 10);
        Input::InjectPointer(PointerAction::Down, from);
        runtime.Step(1);
        for (int i = 1; i <= frames; ++i) {
            Input::InjectPointer(PointerAction::Move, from + (to - from) * (static_cast<float>(i) / frames));
            runtime.Step(1);
        }
        Input::InjectPointer(PointerAction::Up, to);
        runtime.Step(1);
        reply["frames"] = frames + 2;
    });
    driver.Add("type", [&runtime](const Json& request, Json& reply) {
        SceneObject* object = Driver::RequireObject(request);
        auto* field = object->GetComponent<InputField>();
        if (!field) throw DriverError("\"" + object->Name() + "\" has no InputField");
        std::string text = Driver::RequireString(request, "text");
        if (!field->IsFocused()) {
            ReplyTap(EventSystem::TapObject(object), reply);
            runtime.Step(1);
        }
        if (!field->IsFocused())
            throw DriverError("the input field did not take the focus (covered or not interactable)");
        Input::InjectText(text);
        runtime.Step(1);
        reply["text"] = field->GetText();
    });
    driver.Add("screenshot", [](const Json& request, Json& reply) {
        std::string file = Driver::RequireString(request, "file");
        Result<> shot = Screenshot::Capture(file);
        if (!shot) throw DriverError(shot.error);
        reply["file"] = file;
    });
}
