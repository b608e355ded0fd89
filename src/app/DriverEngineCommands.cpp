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

// Lets a driver client step the runtime, inspect objects and their components, read and write
// preferences, move the clock and read the log and toasts. AddEngineCommands ties each name to a
// handler; a handler checks its arguments first, so a bad request fails before it changes
// anything. Step and advance hold a reference to the runtime, which must therefore outlive the
// driver's commands. Components are named by their registered type name, or by their C++ class
// name when they have none.
std::string ComponentName(const Component& c) {
    std::string registered = c.TypeName();
    if (!registered.empty()) return registered;
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter. The returned
    // std::string is built from it before the buffer is released.
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(c).name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? name.get() : typeid(c).name();
}

// A path that matches nothing is an answer, not an error: the reply has exists = false and no
// other keys from here.
Result<> Find(const Json& request, Json& reply) {
    std::string path = TRY(Driver::RequireString(request, "path"));
    SceneObject* object = Driver::FindObject(path);
    reply["exists"] = object != nullptr;
    if (!object) return Ok();
    reply["active"] = object->ActiveInHierarchy();
    reply["activeSelf"] = object->ActiveSelf();
    Json& components = reply["components"] = Json::array();
    // Destruction is requested first and carried out later, so components and children already on
    // their way out are left off both lists.
    for (auto& c : object->Components())
        if (!c->IsDestroyRequested()) components.push_back(ComponentName(*c));
    Json& children = reply["children"] = Json::array();
    for (Transform* child : object->GetTransform()->Children())
        if (!child->GetSceneObject()->IsDestroyRequested()) children.push_back(child->Name());
    return Ok();
}

// Unlike find, this fails when the object is missing. With "field" the reply has that one value;
// without it, all the fields the type registers.
Result<> Get(const Json& request, Json& reply) {
    SceneObject* object = TRY(Driver::RequireObject(request));
    std::string type = TRY(Driver::RequireString(request, "component"));
    const TypeInfo* info = World::Current()->Types().Find(type);
    if (!info) return Fail("unknown component type \"" + type + "\"");
    Component* target = nullptr;
    for (auto& c : object->Components()) {
        const Component& component = *c;
        // Compares the exact dynamic type: asking for a base type does not find a component of a
        // derived class. When several components match, the last one wins.
        if (std::type_index(typeid(component)) == info->type) target = c.get();
    }
    if (!target) return Fail("\"" + object->Name() + "\" has no " + type);

    Transform* root = object->GetTransform();
    while (root->Parent()) root = root->Parent();
    // The context carries the topmost ancestor, not the object asked about; an object without a
    // parent is its own root.
    WriteContext ctx{root, nullptr};
    if (request.contains("field")) {
        std::string name = TRY(Driver::RequireString(request, "field"));
        const FieldInfo* field = info->FindField(name);
        if (!field) return Fail(type + " has no field \"" + name + "\"");
        // Indexing reply creates the "value" entry, which the field's writer then fills in place.
        field->write(target, reply["value"], ctx);
    } else {
        Json& all = reply["fields"] = Json::object();
        WriteFields(info->fields, target, all, ctx);
    }
    return Ok();
}

// The stored type picks the getter, so the caller need not know it, and the JSON type of the value
// tells which it was.
Result<> PrefsGet(const Json& request, Json& reply) {
    std::string key = TRY(Driver::RequireString(request, "key"));
    switch (Prefs::TypeOf(key)) {
        case PreferenceType::Int:
            reply["value"] = Prefs::GetInt(key, 0);
            break;
        case PreferenceType::String:
            reply["value"] = Prefs::GetString(key, "");
            break;
        // Any other type answers null, which keeps it apart from a stored 0 or an empty string.
        default:
            reply["value"] = nullptr;
            break;
    }
    return Ok();
}

// The type comes from which key is sent, "int" or "string", and exactly one must be there.
Result<> PrefsSet(const Json& request, Json& reply) {
    std::string key = TRY(Driver::RequireString(request, "key"));
    bool hasInt = request.contains("int"), hasString = request.contains("string");
    if (hasInt && hasString) return Fail("prefs.set takes \"int\" or \"string\", not both");
    if (hasInt) {
        int64_t v = TRY(Driver::RequireInt(request, "int"));
        // Must come before the cast to int, which would otherwise change the value: 2147483648 is
        // refused, 2147483647 goes through.
        if (v < INT32_MIN || v > INT32_MAX) return Fail("\"int\" does not fit in 32 bits");
        TRY(Prefs::SetInt(key, static_cast<int>(v)));
    } else if (hasString) {
        std::string value = TRY(Driver::RequireString(request, "string"));
        TRY(Prefs::SetString(key, value));
    } else {
        return Fail("prefs.set needs \"int\" or \"string\"");
    }
    reply["key"] = key;
    return Ok();
}

// How far the device clock may be moved in total, in seconds (a century either way): far enough for
// any timer, and the shift stays exact in milliseconds.
constexpr int64_t kMaxClockShiftSeconds = int64_t(100) * 366 * 86400;

// The shift is relative and adds to earlier ones: 3600 sent twice moves the clock two hours, and a
// negative value moves it back.
Result<> ClockShift(const Json& request, Json& reply) {
    int64_t seconds = TRY(Driver::RequireInt(request, "seconds"));
    int64_t total = Clock::ShiftSeconds();
    // Seconds is bounded on its own first, so that total + seconds cannot overflow. Twice the
    // limit is enough for the longest legal move: from +3162240000 to -3162240000 takes
    // -6324480000.
    if (seconds < -2 * kMaxClockShiftSeconds || seconds > 2 * kMaxClockShiftSeconds ||
        total + seconds < -kMaxClockShiftSeconds || total + seconds > kMaxClockShiftSeconds)
        return Fail("clock.shift would move the clock " + std::to_string(total) + " + " +
                    std::to_string(seconds) + " seconds; the total shift must stay within " +
                    std::to_string(kMaxClockShiftSeconds) + " seconds either way");
    Clock::Shift(seconds);
    reply["now"] = Clock::NowSeconds();
    reply["shift"] = Clock::ShiftSeconds();
    return Ok();
}

// Reads the log in slices: a client sends the last reply's "next" as "since" and gets only what
// was logged after it.
Result<> LogEntries(const Json& request, Json& reply) {
    const auto& history = Log::History();
    // A negative start is raised to 0 before the cast, since as a size_t it would turn into a huge
    // index.
    size_t since = static_cast<size_t>(std::max<int64_t>(0, TRY(Driver::OptionalInt(request, "since", 0))));
    std::string minimum = TRY(Driver::OptionalString(request, "level", "debug"));
    // The order must match the numeric values of the log levels, because the position serves both
    // as the threshold and to name each entry.
    static const char* names[] = {"debug", "info", "warning", "error"};
    // "warning" stops at 2, so levels 2 and 3 pass; an unknown name runs on to 4 and is refused.
    int min = 0;
    while (min < 4 && minimum != names[min]) ++min;
    if (min == 4) return Fail("\"level\" must be debug, info, warning or error");
    Json& entries = reply["entries"] = Json::array();
    for (size_t i = since; i < history.size(); ++i)
        if (static_cast<int>(history[i].level) >= min)
            entries.push_back(
                {{"level", names[static_cast<int>(history[i].level)]}, {"message", history[i].message}});
    // Counts the whole history, not the entries returned, so entries dropped by the level filter
    // are not looked at again. With 10 logged and since 7, entries 7 to 9 are examined and next is
    // 10.
    reply["next"] = history.size();
    return Ok();
}

// The toast on screen and every toast shown since start: messages the player reads.
Result<> Toasts(const Json&, Json& reply) {
    const ToastMessage* current = Toast::Current();
    reply["current"] = current ? Json(current->text) : Json(nullptr);
    reply["history"] = Toast::History();
    return Ok();
}

}  // namespace

void AddEngineCommands(Driver& driver) {
    Runtime& runtime = driver.GetRuntime();
    driver.Add("step", [&runtime](const Json& request, Json& reply) -> Result<> {
        int64_t frames = TRY(Driver::OptionalInt(request, "frames", 1));
        // Zero is allowed and just reports the frame count. The bound also keeps the cast to int
        // lossless.
        if (frames < 0 || frames > 1000000) return Fail("\"frames\" must be between 0 and 1000000");
        runtime.Step(static_cast<int>(frames));
        reply["frame"] = Time::FrameCount();
        return Ok();
    });
    driver.Add("advance", [&runtime](const Json& request, Json& reply) -> Result<> {
        double seconds = TRY(Driver::RequireNumber(request, "seconds"));
        // At most one day per request; longer waits need several requests or clock.shift, which
        // moves the device clock instead.
        if (seconds < 0 || seconds > 86400) return Fail("\"seconds\" must be between 0 and 86400");
        reply["frames"] = runtime.Advance(static_cast<float>(seconds));
        reply["frame"] = Time::FrameCount();
        return Ok();
    });
    driver.Add("scene", [](const Json&, Json& reply) -> Result<> {
        reply["scene"] = Scenes::ActiveName();
        return Ok();
    });
    driver.Add("find", Find);
    driver.Add("get", Get);
    driver.Add("prefs.get", PrefsGet);
    driver.Add("prefs.set", PrefsSet);
    driver.Add("clock.shift", ClockShift);
    driver.Add("log", LogEntries);
    driver.Add("toasts", Toasts);
    driver.Add("quit", [](const Json&, Json&) -> Result<> {
        App::Quit(0);
        return Ok();
    });
}
