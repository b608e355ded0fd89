/*
 * Turns a POST to the raffle route into a WinnerDataMsg that BoardOverrides then holds, and leaves
 * a warning in the log for each winner set.
 */
#include "app/BoardTestRoutes.h"

#include <httplib.h>

#include "http/ControlPost.h"

namespace Corvane {

void AddBoardTestRoutes(httplib::Server& server, BoardOverrides& overrides, JsonLog& log) {
    // The handler captures both by reference, so overrides and log must live as long as the server
    // can call it.
    AddControlPost(server, "/test/raffle",
                   [&overrides, &log](const httplib::Request& req, httplib::Response& res) {
                       WinnerDataMsg winner;
                       winner.UserId = req.get_param_value("userId");
                       winner.UserName = req.get_param_value("name");
                       winner.Avatar = req.get_param_value("avatar");
                       if (winner.UserId.empty()) {
                           res.status = 400;
                           return;
                       }
                       overrides.SetRaffleWinner(winner);
                       log.Warn("test mode: raffle winner set", {{"user", winner.UserId}});
                       res.set_content("ok\n", "text/plain");
                   });
}

}  // namespace Corvane
