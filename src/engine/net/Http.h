#pragma once
// Http: the engine's HTTP client, a system of the running world (made by Install or by the first
// request; starting a request without a runtime throws). Requests are made through HttpRequest's
// factories (engine/net/HttpRequest.h) and start at once; the client polls at the start of every frame
// (and whenever Poll is called), and every bit of progress, each completion and each OnDone callback
// happens inside a poll, on the main thread. Requests still in flight when their world ends are
// aborted without callbacks. Any number of requests may be in flight; connections to the same host are kept
// open and reused between requests.
#include <string>

namespace Engine {

class HttpRequest;
class World;

class Http {
public:
    // Adds the client to `world`, polled in the input phase (in the order of the world's set-up), and
    // takes it away again, aborting its requests without callbacks.
    static void Install(World& world);
    static void Uninstall(World& world);

    // Moves every transfer of the running world on without waiting, completes the finished ones and
    // then fires their OnDone callbacks in completion order. Callbacks may start, abort or destroy
    // requests; a Poll made from inside a callback does nothing, and so does one without a runtime.
    static void Poll();
    // Requests started and not yet completed, aborted or destroyed.
    static int InFlight();
    // Aborts every request in flight (no callbacks fire) and closes the client's connections.
    // Requests started afterwards work as usual. For tests; a world's end does the same.
    static void Shutdown();

private:
    friend class HttpRequest;
    struct Client;                // the library's multi handle and the requests it is carrying (Http.cpp)
    static Client& TheClient();   // the running world's, made on first use
    static Client* FindClient();  // the running world's, or nullptr

    // Takes up a freshly made request. A non-empty `setupError` means it could not be started; it
    // then completes as a NetworkError with that text on the next Poll.
    static void Start(HttpRequest& request, std::string setupError);
    // Drops a request from the client without completing it (Abort, destruction).
    static void Forget(HttpRequest& request);
};

}  // namespace Engine
