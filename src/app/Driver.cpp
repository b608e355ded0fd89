/*
 * Reads one JSON request per line, passes it to the handler registered under its "op" and writes
 * one reply line. Handlers and the Require helpers report failure by throwing, and Handle turns
 * the exception into an error reply, so a handler needs no error path of its own. Run repeats this
 * until a quit is requested or the input ends.
 */
#include "app/Driver.h"

#include <iostream>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

// Adding a name a second time replaces its earlier handler.
void Driver::Add(std::string op, Handler handler) {
    handlers_[std::move(op)] = std::move(handler);
}

std::string Driver::Handle(const std::string& line) {
    // The handler adds its fields to this object. If it throws halfway, the whole object is
    // replaced, so no partial results reach the error reply.
    Json reply = {{"ok", true}};
    try {
        // With exceptions switched off, bad JSON comes back as a discarded value and gets the
        // driver's own message.
        Json request = Json::parse(line, nullptr, false);
        if (request.is_discarded() || !request.is_object()) throw DriverError("not a JSON object");
        if (!request.contains("op") || !request["op"].is_string()) throw DriverError("missing \"op\"");
        std::string op = request["op"].get<std::string>();
        auto it = handlers_.find(op);
        if (it == handlers_.end()) throw DriverError("unknown op \"" + op + "\"");
        it->second(request, reply);
    } catch (const std::exception& e) {
        // Any failure of one command is its reply; the driver keeps reading.
        reply = {{"ok", false}, {"error", e.what()}};
    }
    // Invalid UTF-8 in a reply is replaced; otherwise dump would throw, and here that is outside
    // the try. The -1 keeps the reply on one line.
    return reply.dump(-1, ' ', false, Json::error_handler_t::replace);
}

int Driver::Run(std::istream& in, std::ostream& out) {
    std::string line;
    // Quit is tested before reading, so after a quit command its reply is still written but Run
    // doesn't wait for another line.
    while (!Engine::App::QuitRequested() && std::getline(in, line)) {
        // Blank lines get no reply, so a client that counts replies must not count them.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        out << Handle(line) << '\n';
        // A client on a pipe may wait for this reply before it sends more, so it can't stay in the
        // buffer.
        out.flush();
    }
    return Engine::App::ExitCode();
}

std::string Driver::RequireString(const Json& request, const char* key) {
    auto it = request.find(key);
    if (it == request.end() || !it->is_string())
        throw DriverError(std::string("\"") + key + "\" must be a string");
    return it->get<std::string>();
}

// The JSON type decides, not the value: 3 passes, 3.0 is refused.
int64_t Driver::RequireInt(const Json& request, const char* key) {
    auto it = request.find(key);
    if (it == request.end() || !it->is_number_integer())
        throw DriverError(std::string("\"") + key + "\" must be a whole number");
    return it->get<int64_t>();
}

double Driver::RequireNumber(const Json& request, const char* key) {
    auto it = request.find(key);
    if (it == request.end() || !it->is_number())
        throw DriverError(std::string("\"") + key + "\" must be a number");
    return it->get<double>();
}

Engine::SceneObject* Driver::FindObject(const std::string& path) {
    if (Engine::Scene* active = Engine::Scenes::Active())
        if (Engine::SceneObject* o = active->Find(path)) return o;
    if (Engine::Scene* kept = Engine::Scenes::Persistent()) return kept->Find(path);
    return nullptr;
}

Engine::SceneObject* Driver::RequireObject(const Json& request) {
    std::string path = RequireString(request, "path");
    Engine::SceneObject* object = FindObject(path);
    if (!object) throw DriverError("no object at \"" + path + "\"");
    return object;
}

// For the root itself the path below is empty, and its name alone is returned.
std::string Driver::PathOf(const Engine::SceneObject& object) {
    Engine::Transform* root = object.GetTransform();
    while (root->Parent()) root = root->Parent();
    std::string below = object.GetTransform()->PathFrom(root);
    return below.empty() ? root->Name() : root->Name() + "/" + below;
}
