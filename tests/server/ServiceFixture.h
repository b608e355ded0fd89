/*
 * Starts the service inside the test process and gives tests a client that builds, signs and posts
 * the game's messages. SetUp passes a configuration to StartService, which starts the host and
 * then connects one client to the API port and another to the admin port. A test signs in first,
 * keeps the returned token and user id, and passes them to the later uploads and cash-outs. The
 * message builders are free functions, so a test can also alter a body before it is sent.
 */
#pragma once
// ServiceFixture: a real corvane service on 127.0.0.1 (any free port) over a store in a temporary
// folder, and a small client that speaks the game's messages to it.
#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/ServerConfig.h"
#include "app/ServiceHost.h"
#include "auth/Signature.h"
#include "framework/StorageSnapshot.h"
#include "support/TempDir.h"

namespace Corvane {

using Json = nlohmann::ordered_json;

// Result of a sign-in. After a refusal `user` holds the ResultCode reply and `token` is empty;
// after a failed request both keep their defaults, with `user` a JSON null.
struct SignedIn {
    Json user;
    std::string token;
};

// What a player's game holds; Upload sends it as the game does, snapshot included.
struct PlayerRecord {
    std::string userId;
    int32_t version = 1, coin = 0, ads = 0, score = 0;
    double dollar = 0;
    std::string name, avatar;
};

// Builds the snapshot from seven table texts whose order matters: the board is third and the
// profile seventh, the rest are empty arrays. The score goes into the board's Coin, apart from the
// profile's Coin. Dollars are narrowed to float here and in UserDataBody alike, so both copies
// carry the same rounded value.
inline std::string SnapshotOf(const PlayerRecord& p) {
    Json profile = Json::array({Json{{"id", 1},
                                     {"UserId", p.userId},
                                     {"FacebookId", nullptr},
                                     {"FacebookName", p.name},
                                     {"Avatar", p.avatar},
                                     {"Version", p.version},
                                     {"Coin", p.coin},
                                     {"Dollar", static_cast<float>(p.dollar)},
                                     {"AdsCount", p.ads}}});
    Json board = Json::array({Json{{"id", "0"}, {"Coin", p.score}, {"CurrentRanking", 10000}}});
    return TorviGame::StorageSnapshot::Write({"[]", "[]", board.dump(), "[]", "[]", "[]", profile.dump()});
}

// The message repeats values that are also inside GameData. Building both from one record keeps
// them in agreement, which the service demands; a test that wants a mismatch edits the JSON
// afterwards.
inline std::string UserDataBody(const PlayerRecord& p) {
    Json json{{"name", "UserData"},   {"UserId", p.userId},
              {"Version", p.version}, {"Table", "crossword"},
              {"Coin", p.coin},       {"Dollar", static_cast<float>(p.dollar)},
              {"Ads", p.ads},         {"UserName", p.name},
              {"Avatar", p.avatar},   {"GameData", SnapshotOf(p)}};
    return json.dump();
}

// No social id is sent as JSON null, not as an empty string.
inline std::string AuthBody(const std::string& deviceId, const std::string& facebookId) {
    Json json{{"name", "AuthRequest"},
              {"DeviceId", deviceId},
              {"FacebookId", facebookId.empty() ? Json(nullptr) : Json(facebookId)},
              {"GameId", "com.torvi.stackknife"},
              {"Table", "crossword"}};
    return json.dump();
}

// One HTTP client plus the signing key. It keeps no session: the caller passes the token with each
// call, so a test can mix the tokens of several players on one client.
class ServiceClient {
public:
    ServiceClient(int port, std::string key) : client_("127.0.0.1", port), key_(std::move(key)) {
        client_.set_read_timeout(10, 0);
    }

    // The Token header has two uses: the signature of the body at sign-in, and the session token
    // for the other messages.
    httplib::Result Post(const std::string& path, const std::string& body, const std::string& token) {
        httplib::Headers headers{{"Token", token}};
        return client_.Post(path.c_str(), headers, body, "application/json;charset=utf-8");
    }
    // The reply body as JSON (discarded when the post failed or the reply is not JSON).
    Json PostJson(const std::string& path, const std::string& body, const std::string& token) {
        auto res = Post(path, body, token);
        if (!res || res->status != 200) return Json(Json::value_t::discarded);
        // With exceptions turned off, a body that is not JSON yields a discarded value, so a test
        // fails on its comparison instead of on a throw.
        return Json::parse(res->body, nullptr, false);
    }
    // Gives "none" when there is no ResultCode to read, for example when the post failed or the
    // reply was UserData, so a comparison with any numeric code then fails.
    std::string Code(const std::string& path, const std::string& body, const std::string& token) {
        Json reply = PostJson(path, body, token);
        return reply.is_object() && reply.value("name", "") == "ResultCode" ? reply.value("Code", "")
                                                                            : "none";
    }

    SignedIn SignIn(const std::string& deviceId, const std::string& facebookId = "") {
        std::string body = AuthBody(deviceId, facebookId);
        // The signature covers the exact text that is sent, so the body is built once and used for
        // both.
        auto res = Post("/corvane/auth", body, SignBody(key_, body));
        SignedIn out;
        if (!res || res->status != 200) return out;
        out.user = Json::parse(res->body, nullptr, false);
        out.token = res->get_header_value("Token");
        return out;
    }
    std::string Upload(const PlayerRecord& record, const std::string& token) {
        return Code("/corvane/knife", UserDataBody(record), token);
    }
    // In the tests type 0 draws on dollars and type 1 on coins. `amount` is a Json so that a
    // caller can choose how the number is written.
    std::string CashOut(const std::string& userId, int type, const Json& amount, const std::string& requestId,
                        const std::string& token, const std::string& email = "player@example.com") {
        Json json{{"name", "CashOutData"}, {"UserId", userId},  {"CashOutType", type}, {"Email", email},
                  {"AdsCount", 0},         {"GameId", nullptr}, {"Amount", amount}};
        // An empty id leaves the field out altogether instead of sending an empty one.
        if (!requestId.empty()) json["RequestId"] = requestId;
        return Code("/corvane/glimra", json.dump(), token);
    }
    Json RequestCode(const std::string& code, const std::string& token = "") {
        Json json{{"name", "RequestCode"}, {"UserId", nullptr}, {"Code", code}};
        return PostJson("/corvane/glimra", json.dump(), token);
    }

    httplib::Client& Raw() { return client_; }

private:
    httplib::Client client_;
    std::string key_;
};

// Port 0 on both listeners lets the system pick free ports, so several test processes can run side
// by side. Test mode opens the /test controls, and the body cap is 64 * 1024 = 65536 bytes.
inline ServerConfig TestConfig(const std::string& db) {
    ServerConfig config;
    config.listen = {"127.0.0.1", 0};
    config.adminListen = {"127.0.0.1", 0};
    config.db = db;
    config.logLevel = "error";
    config.testMode = true;
    config.service.signingKey = "test-signing-key";
    config.service.avatarBaseUrl = "http://127.0.0.1/img/avatar_";
    config.http.maxBodyBytes = 64 * 1024;
    config.http.threads = 16;
    return config;
}

class ServiceFixture : public ::testing::Test {
protected:
    // The assertion returns from this function only, but a fatal failure during SetUp makes
    // GoogleTest skip the test body, so the null clients are not used.
    void StartService(ServerConfig config) {
        auto host = ServiceHost::Start(config);
        ASSERT_TRUE(host) << host.error;
        host_ = std::move(*host);
        // The real ports are known only after the start, so the clients are made last. The key is
        // taken from the same configuration the host got.
        client_ = std::make_unique<ServiceClient>(host_->ApiPort(), config.service.signingKey);
        admin_ = std::make_unique<httplib::Client>("127.0.0.1", host_->AdminPort());
    }
    void SetUp() override { StartService(TestConfig("sqlite:" + temp_.File("service.db"))); }

    ServiceClient& Client() { return *client_; }
    httplib::Client& Admin() { return *admin_; }
    ServiceHost& Host() { return *host_; }

    // Members are destroyed in reverse order, so the clients go first, then the host, and the
    // folder with the database last. Moving temp_ below host_ would remove the files under a
    // running service.
    TempDir temp_;
    std::unique_ptr<ServiceHost> host_;
    std::unique_ptr<ServiceClient> client_;
    std::unique_ptr<httplib::Client> admin_;
};

}  // namespace Corvane
