#pragma once
// Driver: the automation protocol of `torvi --drive` (documented in docs/driver.md). One JSON object
// per input line, one JSON object per reply line: {"ok":true, ...} or {"ok":false,"error":"..."}.
// A malformed line or an unknown command gets an error reply and the driver reads on. Commands are
// added by name, so each part of the game contributes its own (engine ones in DriverEngineCommands).
// A handler refuses a request by throwing DriverError; the message, in our own words, is the reply's
// error (library exceptions a handler lets through are reworded the same way).
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace Engine {
class Runtime;
class SceneObject;
}  // namespace Engine

// Thrown by a command handler for a request it cannot carry out; the message becomes the reply's error.
class DriverError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Driver {
public:
    using Json = nlohmann::ordered_json;
    // Gets the request, fills the reply's result fields ("ok" is added by the driver).
    using Handler = std::function<void(const Json& request, Json& reply)>;

    explicit Driver(Engine::Runtime& runtime) : runtime_(runtime) {}
    void Add(std::string op, Handler handler);
    // The reply line (without newline) to one request line.
    std::string Handle(const std::string& line);
    // Answers lines until "quit" (or the program asks to quit) or the end of input; returns the exit code.
    int Run(std::istream& in, std::ostream& out);
    Engine::Runtime& GetRuntime() { return runtime_; }

    // Helpers for handlers: a required field of a given kind, or DriverError naming it.
    static std::string RequireString(const Json& request, const char* key);
    // A whole number within int64_t; a larger one is refused rather than wrapped.
    static int64_t RequireInt(const Json& request, const char* key);
    // The string under `key` when the request has it (DriverError when it is not a string).
    static std::optional<std::string> OptionalString(const Json& request, const char* key);
    static double RequireNumber(const Json& request, const char* key);
    // The object at a path ("Canvas/HomeView/Btn_play"): the active scene first, then the objects kept
    // across scene loads; nullptr when there is none.
    static Engine::SceneObject* FindObject(const std::string& path);
    // The same for the request's "path", or DriverError naming it.
    static Engine::SceneObject* RequireObject(const Json& request);
    // The path of an object from its root, as FindObject takes it.
    static std::string PathOf(const Engine::SceneObject& object);

private:
    // The request of one line: a JSON object with a string "op", or DriverError saying what is wrong.
    static Json ReadRequest(const std::string& line);

    Engine::Runtime& runtime_;
    std::map<std::string, Handler> handlers_;
};

// The engine-level commands: step, advance, scene, find, get, prefs.get, prefs.set, clock.shift, log,
// toasts, quit.
void AddEngineCommands(Driver& driver);
