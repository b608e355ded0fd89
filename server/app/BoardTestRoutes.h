#pragma once
// BoardTestRoutes: the test mode's routes for the daily boards, on the admin listener:
//   POST /test/raffle?userId=ID&name=NAME&avatar=URL   fixes the raffle winner ("0001")
// A missing userId is refused (400); name and avatar may be empty.
#include "games/BoardOverrides.h"
#include "http/JsonLog.h"

namespace httplib {
class Server;
}

namespace Corvane {

void AddBoardTestRoutes(httplib::Server& server, BoardOverrides& overrides, JsonLog& log);

}  // namespace Corvane
