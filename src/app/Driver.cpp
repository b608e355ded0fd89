/*
 * Answers JSON command lines by looking up the handler registered under the request's "op". Run
 * reads lines and writes one reply for each that is not blank; Handle turns a line into its reply,
 * with Dispatch and ReadRequest checking the line before a handler sees it. Refusals travel as
 * error results and exceptions are caught in Handle, so both end as a reply with "ok" false. The
 * static helpers give handlers checked access to request fields and scene objects.
 */
#include "app/Driver.h"

#include <cstdint>
#include <iostream>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/io/JsonText.h"

// Adding a name again replaces its handler, so the order of registration decides which one
// answers.
void Driver::Add(std::string op, Handler handler) {
    handlers_[std::move(op)] = std::move(handler);
}

void Driver::Add(std::string op, RuntimeHandler handler) {
    Engine::Runtime& runtime = runtime_;
    // A lambda with captures cannot become a function pointer, so this call picks the Handler
    // overload and does not recurse. It holds the runtime, not the driver.
    Add(std::move(op),
        [&runtime, handler](const Json& request, Json& reply) { return handler(runtime, request, reply); });
}

std::string Driver::Handle(const std::string& line) {
    Json reply = {{"ok", true}};
    Engine::Result<> handled = Engine::Ok();
    // Json::exception derives from std::exception, so its catch has to stay first.
    try {
        handled = Dispatch(line, reply);
    } catch (const Json::exception& e) {
        // A handler read an argument of a type it did not check; say so in our words, not the library's.
        handled = Engine::Fail("an argument has the wrong type (" + Engine::JsonProblem(e) + ")");
    } catch (const std::exception& e) {
        handled = Engine::Fail(std::string("the command failed: ") + e.what());
    }
    // The reply is replaced as a whole, so fields written by a handler before it refused are not
    // sent.
    if (!handled) reply = {{"ok", false}, {"error", handled.error}};
    return Engine::DumpJson(reply);
}

Engine::Result<> Driver::Dispatch(const std::string& line, Json& reply) {
    Json request = TRY(ReadRequest(line));
    // ReadRequest has made sure that "op" is a string, so get_ref cannot throw here.
    const std::string& op = request["op"].get_ref<const std::string&>();
    auto it = handlers_.find(op);
    if (it == handlers_.end()) return Engine::Fail("unknown op \"" + op + "\"");
    return it->second(request, reply);
}

Engine::Result<Driver::Json> Driver::ReadRequest(const std::string& line) {
    if (line.find('\0') != std::string::npos)
        return Engine::Fail("the line holds a NUL byte; send one JSON object per line");
    Engine::Result<Json> request = Engine::ParseJson(line);
    if (!request) return Engine::Fail("not a JSON object: " + request.error);
    if (!request->is_object()) return Engine::Fail("not a JSON object");
    auto op = request->find("op");
    if (op == request->end() || !op->is_string()) return Engine::Fail("missing \"op\"");
    return request;
}

int Driver::Run(std::istream& in, std::ostream& out) {
    std::string line;
    // Quit is tested before reading; otherwise the loop would wait for another line after a quit
    // command.
    while (!Engine::App::QuitRequested() && std::getline(in, line)) {
        // Blank lines get no reply, which matters to a client that counts replies.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        out << Handle(line) << '\n';
        // Flushed per reply, since a client on a pipe may wait for it before sending its next
        // command.
        out.flush();
    }
    return Engine::App::ExitCode();
}

namespace {
Engine::Error Wrong(const char* key, const char* kind) {
    return Engine::Fail(std::string("\"") + key + "\" must be " + kind);
}
}  // namespace

Engine::Result<std::string> Driver::RequireString(const Json& request, const char* key) {
    auto it = request.find(key);
    if (it == request.end() || !it->is_string()) return Wrong(key, "a string");
    return it->get<std::string>();
}

Engine::Result<int64_t> Driver::RequireInt(const Json& request, const char* key) {
    auto it = request.find(key);
    // A number written with a fraction, such as 3.0, is refused too.
    if (it == request.end() || !it->is_number_integer()) return Wrong(key, "a whole number");
    // Beyond 2^63 - 1 the value would wrap around to a negative number.
    if (it->is_number_unsigned() && it->get<uint64_t>() > uint64_t(INT64_MAX))
        return Engine::Fail(std::string("\"") + key + "\" is too large (" + it->dump() + ")");
    return it->get<int64_t>();
}

Engine::Result<double> Driver::RequireNumber(const Json& request, const char* key) {
    auto it = request.find(key);
    if (it == request.end() || !it->is_number()) return Wrong(key, "a number");
    return it->get<double>();
}

Engine::Result<std::string> Driver::OptionalString(const Json& request, const char* key,
                                                   std::string fallback) {
    // A field set to null counts as present and is refused, not replaced by the fallback.
    if (!request.contains(key)) return fallback;
    return RequireString(request, key);
}

Engine::Result<int64_t> Driver::OptionalInt(const Json& request, const char* key, int64_t fallback) {
    if (!request.contains(key)) return fallback;
    return RequireInt(request, key);
}

Engine::SceneObject* Driver::FindObject(const std::string& path) {
    if (Engine::Scene* active = Engine::Scenes::Active())
        if (Engine::SceneObject* o = active->Find(path)) return o;
    if (Engine::Scene* kept = Engine::Scenes::Persistent()) return kept->Find(path);
    return nullptr;
}

Engine::Result<Engine::SceneObject*> Driver::RequireObject(const Json& request) {
    std::string path = TRY(RequireString(request, "path"));
    Engine::SceneObject* object = FindObject(path);
    if (!object) return Engine::Fail("no object at \"" + path + "\"");
    return object;
}

std::string Driver::PathOf(const Engine::SceneObject& object) {
    Engine::Transform* root = object.GetTransform();
    while (root->Parent()) root = root->Parent();
    // The path below the root leaves out the root's name, so it is put in front: "Canvas" and
    // "HomeView/Btn_play" give "Canvas/HomeView/Btn_play". For a root the lower part is empty and
    // the name stands alone.
    std::string below = object.GetTransform()->PathFrom(root);
    return below.empty() ? root->Name() : root->Name() + "/" + below;
}
