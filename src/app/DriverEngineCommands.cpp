// The driver's engine commands: frames, scenes, objects and their fields, preferences, clock, log, toasts.
#include <cxxabi.h>

#include <memory>

#include "app/Driver.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/App.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Toast.h"

using Json = Driver::Json;
using namespace Engine;

namespace {

std::string ComponentName(const Component& c) {
    std::string registered = c.TypeName();
    if (!registered.empty()) return registered;
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(c).name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? name.get() : typeid(c).name();
}

void Find(const Json& request, Json& reply) {
    std::string path = Driver::RequireString(request, "path");
    SceneObject* object = Driver::FindObject(path);
    reply["exists"] = object != nullptr;
    if (!object) return;
    reply["active"] = object->ActiveInHierarchy();
    reply["activeSelf"] = object->ActiveSelf();
    Json& components = reply["components"] = Json::array();
    for (auto& c : object->Components())
        if (!c->IsDestroyRequested()) components.push_back(ComponentName(*c));
    Json& children = reply["children"] = Json::array();
    for (auto& child : object->ChildObjects())
        if (!child->IsDestroyRequested()) children.push_back(child->Name());
}

void Get(const Json& request, Json& reply) {
    SceneObject* object = Driver::RequireObject(request);
    std::string type = Driver::RequireString(request, "component");
    const TypeInfo* info = World::Current()->Types().Find(type);
    if (!info) throw DriverError("unknown component type \"" + type + "\"");
    Component* target = nullptr;
    for (auto& c : object->Components())
        if (std::type_index(typeid(*c)) == info->type) target = c.get();
    if (!target) throw DriverError("\"" + object->Name() + "\" has no " + type);

    Transform* root = object->GetTransform();
    while (root->Parent()) root = root->Parent();
    WriteContext ctx{root, nullptr};
    if (request.contains("field")) {
        std::string name = Driver::RequireString(request, "field");
        const FieldInfo* field = info->FindField(name);
        if (!field) throw DriverError(type + " has no field \"" + name + "\"");
        field->write(target, reply["value"], ctx);
    } else {
        Json& all = reply["fields"] = Json::object();
        WriteFields(info->fields, target, all, ctx);
    }
}

void PrefsGet(const Json& request, Json& reply) {
    std::string key = Driver::RequireString(request, "key");
    switch (Prefs::TypeOf(key)) {
        case PreferenceType::Int:
            reply["value"] = Prefs::GetInt(key, 0);
            break;
        case PreferenceType::String:
            reply["value"] = Prefs::GetString(key, "");
            break;
        default:
            reply["value"] = nullptr;
            break;
    }
}

void PrefsSet(const Json& request, Json& reply) {
    std::string key = Driver::RequireString(request, "key");
    bool hasInt = request.contains("int"), hasString = request.contains("string");
    if (hasInt && hasString) throw DriverError("prefs.set takes \"int\" or \"string\", not both");
    Result<> stored;
    if (hasInt) {
        int64_t v = Driver::RequireInt(request, "int");
        if (v < INT32_MIN || v > INT32_MAX) throw DriverError("\"int\" does not fit in 32 bits");
        stored = Prefs::SetInt(key, static_cast<int>(v));
    } else if (hasString) {
        stored = Prefs::SetString(key, Driver::RequireString(request, "string"));
    } else {
        throw DriverError("prefs.set needs \"int\" or \"string\"");
    }
    if (!stored) throw DriverError(stored.error);
    reply["key"] = key;
}

// How far the device clock may be moved in total, in seconds (a century either way): far enough for
// any timer, and the shift stays exact in milliseconds.
constexpr int64_t kMaxClockShiftSeconds = int64_t(100) * 366 * 86400;

void ClockShift(const Json& request, Json& reply) {
    int64_t seconds = Driver::RequireInt(request, "seconds");
    int64_t total = Clock::ShiftSeconds();
    if (seconds < -2 * kMaxClockShiftSeconds || seconds > 2 * kMaxClockShiftSeconds ||
        total + seconds < -kMaxClockShiftSeconds || total + seconds > kMaxClockShiftSeconds)
        throw DriverError("clock.shift would move the clock " + std::to_string(total) + " + " +
                          std::to_string(seconds) + " seconds; the total shift must stay within " +
                          std::to_string(kMaxClockShiftSeconds) + " seconds either way");
    Clock::Shift(seconds);
    reply["now"] = Clock::NowSeconds();
    reply["shift"] = Clock::ShiftSeconds();
}

void LogEntries(const Json& request, Json& reply) {
    const auto& history = Log::History();
    size_t since = 0;
    if (request.contains("since"))
        since = static_cast<size_t>(std::max<int64_t>(0, Driver::RequireInt(request, "since")));
    std::string minimum = Driver::OptionalString(request, "level").value_or("debug");
    static const char* names[] = {"debug", "info", "warning", "error"};
    int min = 0;
    while (min < 4 && minimum != names[min]) ++min;
    if (min == 4) throw DriverError("\"level\" must be debug, info, warning or error");
    Json& entries = reply["entries"] = Json::array();
    for (size_t i = since; i < history.size(); ++i)
        if (static_cast<int>(history[i].level) >= min)
            entries.push_back(
                {{"level", names[static_cast<int>(history[i].level)]}, {"message", history[i].message}});
    reply["next"] = history.size();
}

// The toast on screen and every toast shown since start: messages the player reads.
void Toasts(const Json&, Json& reply) {
    const ToastMessage* current = Toast::Current();
    reply["current"] = current ? Json(current->text) : Json(nullptr);
    reply["history"] = Toast::History();
}

}  // namespace

void AddEngineCommands(Driver& driver) {
    Runtime& runtime = driver.GetRuntime();
    driver.Add("step", [&runtime](const Json& request, Json& reply) {
        int64_t frames = request.contains("frames") ? Driver::RequireInt(request, "frames") : 1;
        if (frames < 0 || frames > 1000000) throw DriverError("\"frames\" must be between 0 and 1000000");
        runtime.Step(static_cast<int>(frames));
        reply["frame"] = Time::FrameCount();
    });
    driver.Add("advance", [&runtime](const Json& request, Json& reply) {
        double seconds = Driver::RequireNumber(request, "seconds");
        if (seconds < 0 || seconds > 86400) throw DriverError("\"seconds\" must be between 0 and 86400");
        reply["frames"] = runtime.Advance(static_cast<float>(seconds));
        reply["frame"] = Time::FrameCount();
    });
    driver.Add("scene", [](const Json&, Json& reply) { reply["scene"] = Scenes::ActiveName(); });
    driver.Add("find", Find);
    driver.Add("get", Get);
    driver.Add("prefs.get", PrefsGet);
    driver.Add("prefs.set", PrefsSet);
    driver.Add("clock.shift", ClockShift);
    driver.Add("log", LogEntries);
    driver.Add("toasts", Toasts);
    driver.Add("quit", [](const Json&, Json&) { App::Quit(0); });
}
