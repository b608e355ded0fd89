#pragma once
// Http: the engine's HTTP client, one per process. Requests are made through HttpRequest's factories
// (engine/net/HttpRequest.h) and start at once; the main loop calls Poll once per frame, and every
// bit of progress, each completion and each OnDone callback happens inside that call, on the main
// thread. Any number of requests may be in flight; connections to the same host are kept open and
// reused between requests.
#include <string>

namespace Engine {

class HttpRequest;

class Http {
public:
    // Moves every transfer on without waiting, completes the finished ones and then fires their
    // OnDone callbacks in completion order. Callbacks may start, abort or destroy requests; a Poll
    // made from inside a callback does nothing.
    static void Poll();
    // Requests started and not yet completed, aborted or destroyed.
    static int InFlight();
    // Aborts every request in flight (no callbacks fire) and closes the client's connections.
    // Requests started afterwards work as usual. For tests and program exit.
    static void Shutdown();

private:
    friend class HttpRequest;
    struct Client;  // the library's multi handle and the requests it is carrying (Http.cpp)
    static Client& TheClient();

    // Takes up a freshly made request. A non-empty `setupError` means it could not be started; it
    // then completes as a NetworkError with that text on the next Poll.
    static void Start(HttpRequest& request, std::string setupError);
    // Drops a request from the client without completing it (Abort, destruction).
    static void Forget(HttpRequest& request);
};

}  // namespace Engine
