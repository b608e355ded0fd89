// Dispatch of replies to the registered handlers, and the codes the transport makes for bad replies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "framework/TorviGameFramework.h"
#include "service/NetManager.h"
#include "support/EngineFixture.h"

namespace {

using TorviGame::NetManager;

// A receiver that writes down what reached it, under its own tag.
struct Listener {
    Listener(std::string tag, std::vector<std::string>& seen) : tag(std::move(tag)), seen(seen) {}
    Engine::Result<> OnResult(const Msg::ResultCode& message) {
        seen.push_back(tag + ":" + message.Code);
        return Engine::Ok();
    }
    Engine::Result<> OnUserData(const Msg::UserData& message) {
        seen.push_back(tag + ":user " + message.UserId);
        if (failUserData) return Engine::Fail("the snapshot does not read");
        return Engine::Ok();
    }
    std::string tag;
    std::vector<std::string>& seen;
    bool failUserData = false;
};

class NetManagerDispatchTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        net = TorviGame::TorviGameFramework::Instance()->GetSceneObject()->AddComponent<NetManager>();
    }
    NetManager* net = nullptr;
    std::vector<std::string> seen;
};

TEST_F(NetManagerDispatchTest, RepliesReachTheirHandlersInOrderAndBadOnesBecome1009) {
    struct Case {
        const char* body;
        std::vector<std::string> seen;
    };
    const Case cases[] = {
        {R"({"name":"ResultCode","Code":"1005"})", {"A:1005", "B:1005"}},
        {"{}", {"A:1009", "B:1009"}},
        {"not json", {"A:1009", "B:1009"}},
        {R"({"name":null,"Code":"0000"})", {"A:1009", "B:1009"}},
        {R"({"name":"ResultCode","Code":7})", {"A:1009", "B:1009"}},
        // No class of that name: dropped without any report.
        {R"({"name":"Surprise","Code":"0000"})", {}},
        // A class without handlers: read and dropped.
        {R"({"name":"RankingInfo","WinnerName":"Bo","Deadline":5})", {}},
        {R"({"name":"UserData","UserId":"u-1"})", {"A:user u-1"}},
    };
    Listener a("A", seen), b("B", seen);
    net->AddHandler<Msg::ResultCode>({&a, &Listener::OnResult});
    net->AddHandler<Msg::ResultCode>({&b, &Listener::OnResult});
    net->AddHandler<Msg::UserData>({&a, &Listener::OnUserData});
    for (const Case& c : cases) {
        seen.clear();
        net->DispatchReply(c.body);
        EXPECT_EQ(seen, c.seen) << c.body;
    }
}

TEST_F(NetManagerDispatchTest, AFailingHandlerStopsTheDispatchAndReports1009) {
    Listener a("A", seen), b("B", seen);
    a.failUserData = true;
    net->AddHandler<Msg::UserData>({&a, &Listener::OnUserData});
    net->AddHandler<Msg::UserData>({&b, &Listener::OnUserData});
    net->AddHandler<Msg::ResultCode>({&b, &Listener::OnResult});
    net->DispatchReply(R"({"name":"UserData","UserId":"u-2"})");
    EXPECT_EQ(seen, (std::vector<std::string>{"A:user u-2", "B:1009"}));
    EXPECT_EQ(net->LastCode(), "1009");
}

TEST_F(NetManagerDispatchTest, RegistrationsAreCountedAndRemovedByReceiverAndMethod) {
    Listener a("A", seen), b("B", seen);
    net->AddHandler<Msg::ResultCode>({&a, &Listener::OnResult});
    net->AddHandler<Msg::ResultCode>({&a, &Listener::OnResult});
    net->RemoveHandler<Msg::ResultCode>({&b, &Listener::OnResult});  // never added: nothing changes
    net->RemoveHandler<Msg::UserData>({&a, &Listener::OnUserData});  // another class: nothing changes
    EXPECT_EQ(net->HandlerCount<Msg::ResultCode>(), 2u);
    net->DispatchReply(R"({"name":"ResultCode","Code":"0000"})");
    EXPECT_EQ(seen, (std::vector<std::string>{"A:0000", "A:0000"}));
    net->RemoveHandler<Msg::ResultCode>({&a, &Listener::OnResult});
    EXPECT_EQ(net->HandlerCount<Msg::ResultCode>(), 1u);
    net->RemoveHandler<Msg::ResultCode>({&a, &Listener::OnResult});
    EXPECT_EQ(net->HandlerCount<Msg::ResultCode>(), 0u);
}

}  // namespace
