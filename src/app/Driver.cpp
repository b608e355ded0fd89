#include "app/Driver.h"

#include <cstdint>
#include <iostream>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/io/JsonText.h"

void Driver::Add(std::string op, Handler handler) {
    handlers_[std::move(op)] = std::move(handler);
}

std::string Driver::Handle(const std::string& line) {
    Json reply = {{"ok", true}};
    std::string op;
    try {
        Json request = ReadRequest(line);
        op = request["op"].get<std::string>();
        auto it = handlers_.find(op);
        if (it == handlers_.end()) throw DriverError("unknown op \"" + op + "\"");
        it->second(request, reply);
    } catch (const DriverError& e) {
        reply = {{"ok", false}, {"error", e.what()}};
    } catch (const Json::exception& e) {
        // A handler read an argument of a type it did not check; say so in our words, not the library's.
        reply = {{"ok", false}, {"error", "op \"" + op + "\" has an argument of the wrong type (" +
                                              Engine::JsonProblem(e) + ")"}};
    } catch (const std::exception& e) {
        // Any other failure of one command is its reply; the driver keeps reading.
        reply = {{"ok", false}, {"error", "op \"" + op + "\" failed: " + e.what()}};
    }
    return Engine::DumpJson(reply);
}

Driver::Json Driver::ReadRequest(const std::string& line) {
    if (line.find('\0') != std::string::npos)
        throw DriverError("the line holds a NUL byte; send one JSON object per line");
    Engine::Result<Json> request = Engine::ParseJson(line);
    if (!request) throw DriverError("not a JSON object: " + request.error);
    if (!request->is_object()) throw DriverError("not a JSON object");
    auto op = request->find("op");
    if (op == request->end() || !op->is_string()) throw DriverError("missing \"op\"");
    return std::move(request).Take();
}

int Driver::Run(std::istream& in, std::ostream& out) {
    std::string line;
    while (!Engine::App::QuitRequested() && std::getline(in, line)) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        out << Handle(line) << '\n';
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

int64_t Driver::RequireInt(const Json& request, const char* key) {
    auto it = request.find(key);
    if (it == request.end() || !it->is_number_integer())
        throw DriverError(std::string("\"") + key + "\" must be a whole number");
    // Beyond 2^63 - 1 the value would wrap around to a negative number.
    if (it->is_number_unsigned() && it->get<uint64_t>() > uint64_t(INT64_MAX))
        throw DriverError(std::string("\"") + key + "\" is too large (" + it->dump() + ")");
    return it->get<int64_t>();
}

std::optional<std::string> Driver::OptionalString(const Json& request, const char* key) {
    if (!request.contains(key)) return std::nullopt;
    return RequireString(request, key);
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

std::string Driver::PathOf(const Engine::SceneObject& object) {
    Engine::Transform* root = object.GetTransform();
    while (root->Parent()) root = root->Parent();
    std::string below = object.GetTransform()->PathFrom(root);
    return below.empty() ? root->Name() : root->Name() + "/" + below;
}
