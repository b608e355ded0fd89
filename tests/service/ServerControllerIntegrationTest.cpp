// The arcade's server controller against a peer on loopback: the newer record wins by Version, the
// upload's answer starts nothing again, a service snapshot that does not read whole changes nothing,
// and a signed-in cash-out follows an upload of the current record, whatever that upload's answer.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "../data/TableFixture.h"
#include "data/BallData.h"
#include "data/Profile.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/net/Http.h"
#include "framework/StorageSnapshot.h"
#include "framework/TorviGameFramework.h"
#include "service/NetManager.h"
#include "service/ServerController.h"
#include "support/LoopbackServer.h"
#include "support/StepUntilAnswered.h"

namespace {

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;

struct CodeListener {
    Engine::Result<> OnResult(const Msg::ResultCode& message) {
        codes.push_back(message.Code);
        return Engine::Ok();
    }
    std::vector<std::string> codes;
};

class ServerControllerIntegrationTest : public TableFixture {
protected:
    void SetUp() override {
        TableFixture::SetUp();
        ASSERT_TRUE(Load());
        ASSERT_TRUE(
            Engine::Settings::MergeText(R"({"service":{"baseUrl":"","signingKey":"k","timeoutSeconds":2}})"));
        server.http.Post("/corvane/auth", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard lock(mutex);
            ++signIns;
            res.set_header("Token", "t-1");
            res.set_content(signInReply, "application/json");
        });
        server.http.Post("/corvane/knife", [this](const httplib::Request& req, httplib::Response& res) {
            if (Json::parse(req.body)["name"] == "CashOutData") {
                // Answered late, so that another request's code arrives first.
                std::this_thread::sleep_for(300ms);
                std::lock_guard lock(mutex);
                cashOuts.push_back(req.body);
                uploadsBeforeCashOut.push_back(uploads.size());
                return res.set_content(R"({"name":"ResultCode","Code":"1005"})", "application/json");
            }
            std::lock_guard lock(mutex);
            uploads.push_back(req.body);
            if (uploadAnswer == "500") return void(res.status = 500);
            res.set_content(uploadAnswer, "application/json");
        });
        ASSERT_GT(server.Start(), 0);
        Engine::SceneObject* host = TorviGame::TorviGameFramework::Instance()->GetSceneObject();
        net = host->AddComponent<TorviGame::NetManager>();
        net->SetUrl(server.Url("/corvane/auth"), server.Url("/corvane/knife"));
        controller = host->AddComponent<TorviGame::ServerController>();
        net->AddHandler<Msg::ResultCode>({&listener, &CodeListener::OnResult});
    }
    void TearDown() override {
        Engine::Http::Shutdown();
        server.Stop();
        runtime.reset();
        TableFixture::TearDown();
    }

    Profile& Player() { return *Data().profileList.front(); }

    // A sign-in reply of `version` carrying `snapshot`.
    void ServiceHas(int32_t version, const std::string& snapshot) {
        Json reply = {
            {"name", "UserData"}, {"UserId", "u-service"}, {"Version", version}, {"GameData", snapshot}};
        std::lock_guard lock(mutex);
        signInReply = reply.dump();
    }

    // The local snapshot with the first ball unlocked and the profile part replaced by `profilePart`
    // (or with its coin set to `coin` when empty).
    std::string ChangedSnapshot(int32_t coin, const std::string& profilePart = "") {
        std::vector<std::string> parts;
        EXPECT_TRUE(TorviGame::StorageSnapshot::Read(Data().ReadStorageJson(), parts));
        Json balls = Json::parse(parts[0]);
        balls[0]["Unlock"] = 1 - Data().ballDataList[0]->Unlock();
        parts[0] = balls.dump();
        Json profile = Json::parse(parts[6]);
        profile[0]["Coin"] = coin;
        parts[6] = profilePart.empty() ? profile.dump() : profilePart;
        return TorviGame::StorageSnapshot::Write(parts);
    }

    void SignIn() {
        controller->SynchroUserData([this] { ++callbacks; });
        Settle();
    }
    void Settle() { ASSERT_TRUE(StepUntilAnswered(*runtime, *net)); }

    LoopbackServer server;
    std::mutex mutex;
    std::string signInReply;
    int signIns = 0;
    std::string uploadAnswer = R"({"name":"ResultCode","Code":"0000"})";
    std::vector<std::string> uploads;
    std::vector<std::string> cashOuts;
    std::vector<size_t> uploadsBeforeCashOut;  // uploads received when each cash-out arrived
    TorviGame::NetManager* net = nullptr;
    TorviGame::ServerController* controller = nullptr;
    CodeListener listener;
    int callbacks = 0;
};

TEST_F(ServerControllerIntegrationTest, TheLocalRecordWinsATieAfterItsOwnBumpAndIsUploadedOnce) {
    int32_t local = Player().Version();
    ServiceHas(local + 1, ChangedSnapshot(999999));
    int32_t unlock = Data().ballDataList[0]->Unlock();
    SignIn();
    EXPECT_EQ(Player().UserId(), "u-service");
    EXPECT_EQ(Player().Version(), local + 1);
    EXPECT_EQ(Data().ballDataList[0]->Unlock(), unlock);
    EXPECT_EQ(callbacks, 1);
    std::lock_guard lock(mutex);
    EXPECT_EQ(signIns, 1);
    ASSERT_EQ(uploads.size(), 1u);
    Json upload = Json::parse(uploads[0]);
    EXPECT_EQ(upload["name"], "UserData");
    EXPECT_EQ(upload["Version"], local + 1);
    EXPECT_EQ(upload["UserId"], "u-service");
    EXPECT_EQ(upload["GameData"], Data().ReadStorageJson());
    // The upload's answer is a plain success code, which starts no new sign-in handling.
    EXPECT_EQ(listener.codes, std::vector<std::string>{"0000"});
}

TEST_F(ServerControllerIntegrationTest, ANewerServiceRecordReplacesTheLocalOne) {
    int32_t local = Player().Version();
    int32_t unlock = Data().ballDataList[0]->Unlock();
    ServiceHas(local + 2, ChangedSnapshot(4242));
    SignIn();
    EXPECT_EQ(Player().Coin(), 4242);
    EXPECT_EQ(Data().ballDataList[0]->Unlock(), 1 - unlock);
    EXPECT_EQ(callbacks, 1);
    std::lock_guard lock(mutex);
    EXPECT_TRUE(uploads.empty());
}

TEST_F(ServerControllerIntegrationTest, ASnapshotThatDoesNotReadWholeChangesNothing) {
    int32_t coin = Player().Coin();
    int32_t unlock = Data().ballDataList[0]->Unlock();
    // The profile part comes last: without the check first, the balls would already be replaced.
    ServiceHas(Player().Version() + 5, ChangedSnapshot(4242, R"([{"Coin":"a lot"}])"));
    SignIn();
    EXPECT_EQ(Player().Coin(), coin);
    EXPECT_EQ(Data().ballDataList[0]->Unlock(), unlock);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(listener.codes, std::vector<std::string>{"1009"});
}

TEST_F(ServerControllerIntegrationTest, ACashOutGetsItsOwnAnswerNotTheCodeThatArrivesFirst) {
    std::vector<std::string> ownCodes;
    std::string id = controller->SendCashOutMsg(
        0, "player@example.com", 100.0f,
        [&ownCodes](const Msg::ResultCode& reply) { ownCodes.push_back(reply.Code); });
    net->SendMessage(Msg::RequestCode{});
    Settle();
    EXPECT_EQ(listener.codes, (std::vector<std::string>{"0000", "1005"}));
    EXPECT_EQ(ownCodes, std::vector<std::string>{"1005"});
    std::lock_guard lock(mutex);
    ASSERT_EQ(cashOuts.size(), 1u);
    Json sent = Json::parse(cashOuts[0]);
    EXPECT_EQ(sent["RequestId"], id);
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(sent["Amount"], 100.0);
    EXPECT_EQ(sent["Email"], "player@example.com");
    EXPECT_EQ(sent["UserId"], Player().UserId());
    EXPECT_EQ(sent["GameId"], Engine::App::Identifier());
}

TEST_F(ServerControllerIntegrationTest, ASignedInCashOutFollowsAnUploadOfWhatThePlayerEarnedSince) {
    SignIn();
    listener.codes.clear();
    struct Case {
        const char* uploadAnswer;
        const char* uploadCode;  // what the upload came to; it reaches no handler
    } cases[] = {{R"({"name":"ResultCode","Code":"0000"})", "0000"},
                 {R"({"name":"ResultCode","Code":"1004"})", "1004"},
                 {"500", "1001"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uploadCode);
        {
            std::lock_guard lock(mutex);
            uploadAnswer = c.uploadAnswer;
            uploads.clear();
            cashOuts.clear();
            uploadsBeforeCashOut.clear();
        }
        Player().SetDollar(Player().Dollar() + 60.0f);
        std::vector<std::string> ownCodes;
        std::string id = controller->SendCashOutMsg(
            0, "player@example.com", 100.0f,
            [&ownCodes](const Msg::ResultCode& reply) { ownCodes.push_back(reply.Code); });
        Settle();
        EXPECT_EQ(ownCodes, std::vector<std::string>{"1005"});
        EXPECT_EQ(listener.codes, std::vector<std::string>{"1005"});
        listener.codes.clear();
        std::lock_guard lock(mutex);
        ASSERT_EQ(uploads.size(), 1u);
        Json upload = Json::parse(uploads[0]);
        EXPECT_EQ(upload["name"], "UserData");
        EXPECT_FLOAT_EQ(upload["Dollar"].get<float>(), Player().Dollar());
        EXPECT_EQ(upload["Version"], Player().Version());
        EXPECT_EQ(upload["GameData"], Data().ReadStorageJson());
        ASSERT_EQ(cashOuts.size(), 1u);
        EXPECT_EQ(uploadsBeforeCashOut, std::vector<size_t>{1}) << "the upload went first";
        EXPECT_EQ(Json::parse(cashOuts[0])["RequestId"], id);
    }
}

}  // namespace
