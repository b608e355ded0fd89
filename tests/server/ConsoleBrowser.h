#pragma once
// ConsoleBrowser: a plain HTTP client for the operator console that keeps its cookie and reads the
// CSRF token from the last page, as a browser's form would send it.
#include <httplib.h>

#include <fstream>
#include <regex>
#include <string>

#include "server/ServiceFixture.h"

namespace Corvane {

class ConsoleBrowser {
public:
    explicit ConsoleBrowser(int adminPort) : client_("127.0.0.1", adminPort) {}

    httplib::Result Get(const std::string& path) { return Keep(client_.Get(path.c_str(), Cookie())); }
    // Posts a form; the page's token is added unless `withToken` is false.
    httplib::Result Post(const std::string& path, httplib::Params form, bool withToken = true) {
        if (withToken) form.emplace("csrf", csrf_);
        return Keep(client_.Post(path.c_str(), Cookie(), form));
    }
    // Opens the login page and signs in; true when the console let us in.
    bool SignIn(const std::string& password) {
        Get("/console/login");
        auto res = Post("/console/login", {{"password", password}});
        return res && res->status == 303 && res->get_header_value("Location") == "/console/cashouts" &&
               Get("/console/cashouts") && last_.find("Sign out") != std::string::npos;
    }
    const std::string& Page() const { return last_; }
    const std::string& CookieValue() const { return cookie_; }
    void SetCookie(const std::string& cookie) { cookie_ = cookie; }
    const std::string& Token() const { return csrf_; }
    void SetToken(const std::string& token) { csrf_ = token; }

private:
    httplib::Headers Cookie() const {
        return cookie_.empty() ? httplib::Headers{}
                               : httplib::Headers{{"Cookie", "corvane_console=" + cookie_}};
    }
    httplib::Result Keep(httplib::Result res) {
        if (!res) return res;
        std::smatch m;
        std::string setCookie = res->get_header_value("Set-Cookie");
        if (std::regex_search(setCookie, m, std::regex("corvane_console=([0-9a-f]*)"))) cookie_ = m[1];
        if (!res->body.empty()) {
            last_ = res->body;
            if (std::regex_search(last_, m, std::regex("name=\"csrf\" value=\"([0-9a-f]+)\""))) csrf_ = m[1];
        }
        return res;
    }

    httplib::Client client_;
    std::string cookie_, csrf_, last_;
};

// A service with the console on, its password in a file of the fixture's folder.
class ConsoleFixture : public ServiceFixture {
protected:
    static constexpr const char* kPassword = "operator pass 42";
    void SetUp() override {
        ServerConfig config = TestConfig("sqlite:" + temp_.File("service.db"));
        config.console.passwordFile = temp_.File("console-password");
        std::ofstream(config.console.passwordFile) << kPassword << "\n";
        StartService(config);
    }
    // A player with $150 who asked for the $100 payout; returns the player's id.
    std::string PendingCashOut(const std::string& device, const std::string& email = "player@example.com") {
        SignedIn who = Client().SignIn(device);
        PlayerRecord record;
        record.userId = who.user.value("UserId", "");
        record.version = 1;
        record.dollar = 150;
        record.name = "Mira";
        EXPECT_EQ(Client().Upload(record, who.token), "0000");
        EXPECT_EQ(Client().CashOut(record.userId, 0, 100, "req-" + device, who.token, email), "1005");
        return record.userId;
    }
};

}  // namespace Corvane
