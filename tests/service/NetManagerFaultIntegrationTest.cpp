// The transport against a misbehaving peer on loopback: every fault ends in one result code for the
// handlers and the request's own callback, the access token survives, and nothing crashes. Then the
// sign-in against a well-behaved peer: signature, token, and one renewal of a refused token.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Settings.h"
#include "engine/core/World.h"
#include "engine/net/Http.h"
#include "engine/prefs/Prefs.h"
#include "framework/TorviGameFramework.h"
#include "service/AuthSignature.h"
#include "service/NetManager.h"
#include "support/EngineFixture.h"
#include "support/LoopbackPort.h"
#include "support/LoopbackServer.h"
#include "support/StepUntilAnswered.h"

namespace {

using TorviGame::NetManager;
using namespace std::chrono_literals;

constexpr const char* kKey = "test-signing-key!";

struct Listener {
    Engine::Result<> OnResult(const Msg::ResultCode& message) {
        codes.push_back(message.Code);
        return Engine::Ok();
    }
    Engine::Result<> OnUserData(const Msg::UserData& message) {
        users.push_back(message.UserId);
        return Engine::Ok();
    }
    std::vector<std::string> codes;
    std::vector<std::string> users;
};

class NetManagerFaultIntegrationTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(Engine::Settings::MergeText(std::string(R"({"service":{"baseUrl":"","signingKey":")") +
                                                kKey + R"(","timeoutSeconds":2}})"));
        Serve();
        port = server.Start();
        ASSERT_GT(port, 0);
        net = TorviGame::TorviGameFramework::Instance()->GetSceneObject()->AddComponent<NetManager>();
        net->SetDeviceIdSource([] { return std::string("9f86d081884c7d659a2feaa0c55ad015"); });
        net->SetUrl(Url("/corvane/auth"), Url("/job/ok"));
        net->AddHandler<Msg::ResultCode>({&listener, &Listener::OnResult});
        net->AddHandler<Msg::UserData>({&listener, &Listener::OnUserData});
    }
    void TearDown() override {
        releaseHang = true;
        Engine::Http::Shutdown();
        server.Stop();
        EngineFixture::TearDown();
    }

    void Serve() {
        auto reply = [](const char* body) {
            return [body](const httplib::Request&, httplib::Response& res) {
                res.set_content(body, "application/json");
            };
        };
        server.http.Post("/corvane/auth", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            if (req.get_header_value("Token") != AuthSignature::Sign(req.body, kKey))
                return res.set_content(R"({"name":"ResultCode","Code":"1002"})", "application/json");
            ++signIns;
            issued = "token-" + std::to_string(signIns);
            res.set_header("Token", issued);
            res.set_content(R"({"name":"UserData","UserId":"u-7","Version":4})", "application/json");
        });
        // Accepts only the token issued last; anything else is refused as the service does.
        server.http.Post("/job/ok", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            tokensSeen.push_back(req.get_header_value("Token"));
            bool known = !issued.empty() && req.get_header_value("Token") == issued && !refuseEveryToken;
            res.set_content(
                known ? R"({"name":"ResultCode","Code":"0000"})" : R"({"name":"ResultCode","Code":"1003"})",
                "application/json");
        });
        server.http.Post("/job/500", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("{}", "application/json");
        });
        server.http.Post("/job/garbage", reply("<html>surprise</html>"));
        server.http.Post("/job/empty", reply("{}"));
        server.http.Post("/job/unknown", reply(R"({"name":"NoSuchMessage","Code":"0000"})"));
        server.http.Post("/job/hang", [this](const httplib::Request&, httplib::Response& res) {
            for (int i = 0; i < 400 && !releaseHang; ++i) std::this_thread::sleep_for(10ms);
            res.set_content(R"({"name":"ResultCode","Code":"0000"})", "application/json");
        });
        server.http.Post("/job/cut", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(200, "application/json",
                                     [](size_t offset, size_t, httplib::DataSink& sink) {
                                         if (offset > 0)
                                             return false;  // the connection drops after the first part
                                         sink.write(R"({"name":"Result)", 16);
                                         return true;
                                     });
        });
        server.http.Post("/job/redirect", [this](const httplib::Request&, httplib::Response& res) {
            res.set_redirect(Url("/job/ok"), 307);
        });
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    // Steps frames until every request of the transport has ended (bounded in wall-clock time).
    bool Settle() { return StepUntilAnswered(*runtime, *net); }

    LoopbackServer server;
    int port = 0;
    std::atomic<bool> releaseHang = false;
    std::mutex mutex;
    int signIns = 0;
    std::string issued;
    bool refuseEveryToken = false;
    std::vector<std::string> tokensSeen;
    NetManager* net = nullptr;
    Listener listener;
};

TEST_F(NetManagerFaultIntegrationTest, EveryFaultEndsInOneCodeAndTheTokenSurvives) {
    net->Auth("");
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(net->IsAuth());
    listener.codes.clear();

    struct Case {
        std::string url;
        std::vector<std::string> codes;        // what the handlers and the request's callback get
        std::vector<std::string> own = codes;  // the callback alone, where it differs
    };
    const Case cases[] = {
        {"http://127.0.0.1:" + std::to_string(FreeLoopbackPort()) + "/job/ok", {"1000"}},
        {Url("/job/500"), {"1001"}},
        {Url("/job/garbage"), {"1009"}},
        {Url("/job/empty"), {"1009"}},
        {Url("/job/unknown"), {}, {"1009"}},  // a reply of no known name fails the waiting request
        {Url("/job/hang"), {"1000"}},
        {Url("/job/cut"), {"1000"}},
        {Url("/job/redirect"), {"1001"}},
        {Url("/job/ok"), {"0000"}},
    };
    for (const Case& c : cases) {
        listener.codes.clear();
        std::vector<std::string> ownCodes;
        net->SetUrl(Url("/corvane/auth"), c.url);
        Msg::RequestCode request;
        request.UserId = "u-7";
        request.Code = RequestCodes::kRankingTop;
        net->SendMessage(request,
                         [&ownCodes](const Msg::ResultCode& reply) { ownCodes.push_back(reply.Code); });
        ASSERT_TRUE(Settle()) << c.url;
        EXPECT_EQ(listener.codes, c.codes) << c.url;
        EXPECT_EQ(ownCodes, c.own) << c.url;
        EXPECT_TRUE(net->IsAuth()) << c.url;
    }
    // The last request went out with the token of the one sign-in.
    std::lock_guard lock(mutex);
    EXPECT_EQ(signIns, 1);
    EXPECT_EQ(tokensSeen.back(), "token-1");
}

TEST_F(NetManagerFaultIntegrationTest, SignInIsSignedAndItsTokenGoesWithLaterRequests) {
    net->Auth("");
    EXPECT_EQ(net->InFlight(), 1);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(listener.users, std::vector<std::string>{"u-7"});
    EXPECT_TRUE(net->SignedIn());
    EXPECT_TRUE(listener.codes.empty());  // a wrong signature would have answered 1002
    net->SendMessage(Msg::RequestCode{});
    ASSERT_TRUE(Settle());
    EXPECT_EQ(listener.codes, std::vector<std::string>{"0000"});
}

TEST_F(NetManagerFaultIntegrationTest, ARefusedTokenIsRenewedOnceAndTheRequestSentAgain) {
    net->Auth("");
    ASSERT_TRUE(Settle());
    {
        std::lock_guard lock(mutex);
        issued = "token-that-expired";  // the service forgot the token it gave
    }
    net->SendMessage(Msg::RequestCode{});
    ASSERT_TRUE(Settle());
    // The renewal's own sign-in reply goes to no handler; only the resent request's answer is seen.
    EXPECT_EQ(listener.users, std::vector<std::string>{"u-7"});
    EXPECT_EQ(listener.codes, std::vector<std::string>{"0000"});
    {
        std::lock_guard lock(mutex);
        EXPECT_EQ(signIns, 2);
        EXPECT_EQ(tokensSeen.back(), "token-2");
        refuseEveryToken = true;
    }
    // A service that refuses the new token too: the refusal arrives once, with no loop.
    listener.codes.clear();
    net->SendMessage(Msg::RequestCode{});
    ASSERT_TRUE(Settle());
    EXPECT_EQ(listener.codes, std::vector<std::string>{"1003"});
    std::lock_guard lock(mutex);
    EXPECT_EQ(signIns, 3);
}

}  // namespace
