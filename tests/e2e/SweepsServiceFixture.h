#pragma once
// SweepsServiceFixture: the real game service on loopback in test mode (build/corvane-server, or the
// program named by CORVANE_SERVER), a peer of the test's own in front of it or in its place, and
// games driven through the hub pages' stand-in host. The peer forwards to the service unless its
// `script` says otherwise for the next cash-out: answer a fixed body, an HTTP 500, hang past the game's
// time-out, forward and then drop the reply (hang after the service committed), or forward late.
// A step is for the next request whose body holds its `match` (by default a cash-out).
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/io/Files.h"
#include "support/GameServiceFixture.h"
#include "support/LoopbackPort.h"
#include "support/LoopbackServer.h"
#include "support/ProgramProcess.h"
#include "support/ServiceProcess.h"
#include "support/ServiceSettle.h"
#include "support/TempDir.h"

namespace sweeps_e2e {

using Json = ProgramProcess::Json;
using namespace std::chrono_literals;

inline std::string ServerExecutable() {
    return ServiceProcess::Executable();
}
inline int FreePort() {
    return FreeLoopbackPort();
}

class SweepsServiceFixture : public GameServiceFixture {
protected:
    // What the peer does with the next cash-out requests, one entry each; forwarding when empty.
    enum class Act { Forward, Answer, Fail500, Hang, ForwardThenDrop, ForwardLate };
    struct Step {
        Act act = Act::Forward;
        std::string body;
        std::string match = "\"CashOutData\"";  // the requests this step is for
    };

    void SetUp() override {
        GameServiceFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        StartPeer();
    }
    void TearDown() override { peer.Stop(); }

    void StartPeer() {
        auto forward = [this](const httplib::Request& req, httplib::Response& res) {
            Step step;
            {
                std::lock_guard lock(mutex);
                if (!script.empty() && req.body.find(script.front().match) != std::string::npos) {
                    step = script.front();
                    script.pop_front();
                }
            }
            if (step.act == Act::Answer) return res.set_content(step.body, "application/json");
            if (step.act == Act::Fail500) return void(res.status = 500);
            if (step.act == Act::Hang) return std::this_thread::sleep_for(3s);
            httplib::Client service("127.0.0.1", port);
            service.set_read_timeout(5, 0);
            httplib::Headers headers;
            if (req.has_header("Token")) headers.emplace("Token", req.get_header_value("Token"));
            auto answer = service.Post(req.path, headers, req.body, "application/json;charset=utf-8");
            if (!answer) return void(res.status = 502);
            if (step.act == Act::ForwardThenDrop) return std::this_thread::sleep_for(3s);
            if (step.act == Act::ForwardLate) std::this_thread::sleep_for(1s);
            res.status = answer->status;
            if (answer->has_header("Token")) res.set_header("Token", answer->get_header_value("Token"));
            res.set_content(answer->body, "application/json");
        };
        peer.http.Post("/corvane/auth", forward);
        peer.http.Post("/corvane/knife", forward);
        peerPort = peer.Start();
        ASSERT_GT(peerPort, 0);
    }
    void Script(std::vector<Step> steps) {
        std::lock_guard lock(mutex);
        script.assign(steps.begin(), steps.end());
    }

    // A game whose service is the peer (or `basePort`), with `records` written into its data folder
    // first (record name to JSON text) and `settings` added to its settings file.
    std::unique_ptr<ProgramProcess> Game(const std::string& name,
                                         const std::vector<std::pair<std::string, Json>>& records = {},
                                         int basePort = 0, Json settings = Json::object()) {
        std::string config = dir.File(name + ".json");
        settings["service"] = {
            {"baseUrl", "http://127.0.0.1:" + std::to_string(basePort ? basePort : peerPort)},
            {"timeoutSeconds", 2}};
        EXPECT_TRUE(Engine::Files::WriteAtomically(config, settings.dump()));
        const std::string data = dir.File(name);
        EXPECT_TRUE(Engine::Files::CreateDirectories(data + "/json"));
        for (const auto& [record, json] : records)
            EXPECT_TRUE(Engine::Files::WriteAtomically(data + "/json/" + record, json.dump()));
        auto game = std::make_unique<ProgramProcess>(std::vector<std::string>{
            "--headless", "--drive", "--seed", "7", "--data-dir", data, "--config", config});
        for (int i = 0; i < 100 && game->Send({{"op", "scene"}})["scene"] != "Ingame"; ++i)
            game->Send({{"op", "step"}, {"frames", 10}});
        return game;
    }
    // The shipped profile row with some values replaced.
    static Json Profile(Json changes) {
        Json profile = {{"id", 1}, {"version", 1}, {"coin", 200}, {"dollar", 0.0}};
        for (auto& [key, value] : changes.items()) profile[key] = value;
        return profile;
    }

    static Json Settle(ProgramProcess& game) {
        Json state = SettleService(game);
        game.Send({{"op", "step"}, {"frames", 2}});
        return state;
    }
    static Json SignIn(ProgramProcess& game) {
        game.Send({{"op", "service"}, {"do", "signIn"}});
        return Settle(game);
    }
    // The pages under the stand-in host, showing `page`, with the lotto help closed when it opens.
    static void OpenPages(ProgramProcess& game, const std::string& page = "lotto") {
        Json opened = game.Send({{"op", "sweeps"}, {"do", "open"}, {"show", page}});
        ASSERT_EQ(opened["ok"], true) << opened.dump();
        game.Send({{"op", "step"}, {"frames", 5}});
        CloseHelp(game);
    }
    static void CloseHelp(ProgramProcess& game) {
        Json views = game.Send({{"op", "views"}});
        for (const Json& view : views["views"])
            if (view["view"] == "LottoHelpView") {
                game.Send({{"op", "tap"}, {"path", "ViewManager/UIRoot/LottoHelpView/frame/not_show"}});
                game.Send({{"op", "tap"}, {"path", "ViewManager/UIRoot/LottoHelpView/frame/play"}});
                game.Send({{"op", "step"}, {"frames", 30}});
            }
    }
    // Shows `page` again ("lotto" or "raffle") after the other: the page asks anew as it is shown.
    static void ShowAgain(ProgramProcess& game, const std::string& page) {
        game.Send({{"op", "sweeps"}, {"do", "open"}, {"show", page == "lotto" ? "raffle" : "lotto"}});
        game.Send({{"op", "sweeps"}, {"do", "open"}, {"show", page}});
        Settle(game);
        CloseHelp(game);
    }
    static void ShiftGameClock(ProgramProcess& game, int64_t seconds) {
        Json shifted = game.Send({{"op", "clock.shift"}, {"seconds", seconds}});
        EXPECT_EQ(shifted["ok"], true) << shifted.dump();
    }
    static Json Tap(ProgramProcess& game, const std::string& path) {
        Json hit = game.Send({{"op", "tap"}, {"path", path}});
        EXPECT_EQ(hit["receiver"], path) << hit.dump();
        game.Send({{"op", "step"}, {"frames", 3}});
        return hit;
    }

    void Admin(const std::string& path) {
        httplib::Client client("127.0.0.1", admin);
        auto answer = client.Post(path);
        ASSERT_TRUE(answer);
        ASSERT_EQ(answer->status, 200) << path;
    }
    // The service's cash-out rows of `status`, as the operator lists them.
    int LedgerRows(const std::string& status) {
        std::string out, err;
        std::vector<std::string> args = {ServerExecutable(), "cashouts", "list", "--status", status, "--db",
                                         service.Database()};
        std::string command;
        for (const auto& a : args) command += "'" + a + "' ";
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return -1;
        char buffer[4096];
        size_t read;
        while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, read);
        pclose(pipe);
        int rows = 0;
        for (size_t at = 0; (at = out.find("\n", at)) != std::string::npos; ++at) ++rows;
        return rows - (out.find("id") == 0 ? 1 : 0);
    }

    LoopbackServer peer;
    int peerPort = 0;
    std::mutex mutex;
    std::deque<Step> script;
};

}  // namespace sweeps_e2e
