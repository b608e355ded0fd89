#pragma once
// Driver: the automation protocol of `torvi --drive` (documented in docs/driver.md). One JSON object
// per input line, one JSON object per reply line: {"ok":true, ...} or {"ok":false,"error":"..."}.
// A malformed line or an unknown command gets an error reply and the driver reads on. Commands are
// added by name, so each part of the game contributes its own (engine ones in DriverEngineCommands).
// A handler refuses a request by returning an error; its message, a sentence in our own words, is the
// reply's error. (An exception a handler lets through is a fault of the handler; it is still answered,
// reworded, so that one bad command never ends a run.)
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/io/Result.h"

namespace Engine {
class Runtime;
class SceneObject;
}  // namespace Engine

class Driver {
public:
    using Json = nlohmann::ordered_json;
    // Gets the request, fills the reply's result fields ("ok" is added by the driver), or refuses.
    using Handler = std::function<Engine::Result<>(const Json& request, Json& reply)>;

    // A handler that also steps the game (or reads its runtime) to answer.
    using RuntimeHandler = Engine::Result<> (*)(Engine::Runtime& runtime, const Json& request, Json& reply);

    explicit Driver(Engine::Runtime& runtime) : runtime_(runtime) {}
    void Add(std::string op, Handler handler);
    void Add(std::string op, RuntimeHandler handler);
    // The reply line (without newline) to one request line.
    std::string Handle(const std::string& line);
    // Answers lines until "quit" (or the program asks to quit) or the end of input; returns the exit code.
    int Run(std::istream& in, std::ostream& out);
    Engine::Runtime& GetRuntime() { return runtime_; }

    // Helpers for handlers: a required field of a given kind, or an error naming it.
    static Engine::Result<std::string> RequireString(const Json& request, const char* key);
    // A whole number within int64_t; a larger one is refused rather than wrapped.
    static Engine::Result<int64_t> RequireInt(const Json& request, const char* key);
    static Engine::Result<double> RequireNumber(const Json& request, const char* key);
    // The field when the request has it, else `fallback`; an error when it is of the wrong kind.
    static Engine::Result<std::string> OptionalString(const Json& request, const char* key,
                                                      std::string fallback);
    static Engine::Result<int64_t> OptionalInt(const Json& request, const char* key, int64_t fallback);
    // The object at a path ("Canvas/HomeView/Btn_play"): the active scene first, then the objects kept
    // across scene loads; nullptr when there is none.
    static Engine::SceneObject* FindObject(const std::string& path);
    // The same for the request's "path", or an error naming it.
    static Engine::Result<Engine::SceneObject*> RequireObject(const Json& request);
    // The path of an object from its root, as FindObject takes it.
    static std::string PathOf(const Engine::SceneObject& object);

private:
    // The request of one line: a JSON object with a string "op", or what is wrong with the line.
    static Engine::Result<Json> ReadRequest(const std::string& line);
    Engine::Result<> Dispatch(const std::string& line, Json& reply);

    Engine::Runtime& runtime_;
    std::map<std::string, Handler> handlers_;
};

// The engine-level commands: step, advance, scene, find, get, prefs.get, prefs.set, clock.shift, log,
// toasts, quit.
void AddEngineCommands(Driver& driver);
// The window's state and simulated desktop events (DriverWindowCommands.cpp).
void AddWindowCommands(Driver& driver);
