#pragma once
// Listener: binding one of the service's HTTP servers to HOST:PORT (port 0: any free port), with room
// for a burst of connections waiting to be accepted.
#include <string>

#include "engine/io/Result.h"

namespace httplib {
class Server;
}

namespace Corvane {

// The bound port.
Engine::Result<int> BindListener(httplib::Server& server, const std::string& host, int port);

}  // namespace Corvane
