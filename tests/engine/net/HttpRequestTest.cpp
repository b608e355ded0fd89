// HttpRequest failures that need no server: requests refused before they are sent.
#include "engine/net/HttpRequest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/net/Http.h"
#include "engine/routine/Routine.h"

namespace {
using Engine::Http;
using Engine::HttpOutcome;
using Engine::HttpRequest;

static_assert(Engine::Completable<HttpRequest>, "routines must be able to co_await a request");

class HttpRequestTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Log::SetEchoToStderr(false); }
    void TearDown() override {
        Http::Shutdown();
        Engine::Log::SetEchoToStderr(true);
    }

    // These requests end without touching the network, within a few polls.
    static void PollUntilDone(const HttpRequest& request) {
        for (int i = 0; i < 100 && !request.IsDone(); ++i) Http::Poll();
    }

    Engine::Runtime runtime;  // the client is a system of the running world
};

TEST_F(HttpRequestTest, HeadersThatWouldAlterTheRequestAreRefusedUnsent) {
    struct Case {
        const char* what;
        Engine::HttpHeaders headers;
    };
    const std::vector<Case> cases = {
        {"line break in value", {{"Token", "abc\r\nX-Admin: 1"}}},
        {"zero byte in value", {{"Token", std::string("abc\0def", 7)}}},
        {"colon in name", {{"Token: x", "y"}}},
        {"blank in name", {{"Bad Name", "y"}}},
        {"empty name", {{"", "y"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Log::Clear();
        auto request = HttpRequest::Post("http://127.0.0.1:9/x", "{}", c.headers, 30);
        EXPECT_FALSE(request->IsDone());  // outcomes only change inside Poll
        Http::Poll();
        EXPECT_EQ(request->Outcome(), HttpOutcome::NetworkError);
        EXPECT_NE(request->Error(), "");
        EXPECT_EQ(Engine::Log::Count("not sent"), 1);
        EXPECT_EQ(Engine::Log::Count("abc"), 0);  // header values may be secrets
    }
}

TEST_F(HttpRequestTest, OnlyHttpAndHttpsAreSpoken) {
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/", "no address"}) {
        SCOPED_TRACE(url);
        auto request = HttpRequest::Get(url, {}, 5);
        PollUntilDone(*request);
        EXPECT_EQ(request->Outcome(), HttpOutcome::NetworkError);
        EXPECT_EQ(request->Body(), "");
    }
}

TEST_F(HttpRequestTest, CallbackMayDestroyRequestsWaitingForTheirOwnCallback) {
    // Refused requests all complete in the same Poll, so the second is still waiting when the first
    // callback destroys it.
    std::unique_ptr<HttpRequest> first = HttpRequest::Get("http://127.0.0.1:9/", {{"Bad Name", ""}}, 5);
    std::unique_ptr<HttpRequest> second = HttpRequest::Get("http://127.0.0.1:9/", {{"Bad Name", ""}}, 5);
    int calls = 0;
    auto dropBoth = [&](HttpRequest&) {
        ++calls;
        first.reset();
        second.reset();
    };
    first->OnDone(dropBoth);
    second->OnDone(dropBoth);
    Http::Poll();
    Http::Poll();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Http::InFlight(), 0);
}

// The client belongs to its world: requests still held when the world ends are aborted without their
// callbacks, outlive it safely, and a new world starts with an empty client that polls every frame.
TEST(HttpWorldTest, RequestsOfAnEndedWorldAreAbortedAndTheNextWorldStartsEmpty) {
    Engine::Log::SetEchoToStderr(false);
    EXPECT_THROW(HttpRequest::Get("http://127.0.0.1:9/x", {}, 30), std::logic_error);
    EXPECT_EQ(Http::InFlight(), 0);  // nothing to poll without a runtime
    Http::Poll();

    int calls = 0;
    std::unique_ptr<HttpRequest> survivor;
    {
        Engine::Runtime first;
        survivor = HttpRequest::Get("http://127.0.0.1:9/x", {}, 30);
        survivor->OnDone([&](HttpRequest&) { ++calls; });
        EXPECT_EQ(Http::InFlight(), 1);
    }
    EXPECT_EQ(survivor->Outcome(), HttpOutcome::NetworkError);
    EXPECT_EQ(survivor->Error(), "aborted");
    survivor->Abort();

    Engine::Runtime second;
    EXPECT_EQ(Http::InFlight(), 0);
    survivor.reset();  // a request of the old world leaves the new client alone
    auto refused = HttpRequest::Get("ftp://127.0.0.1/x", {}, 30);
    refused->OnDone([&](HttpRequest&) { ++calls; });
    second.Step();  // the client polls in the frame, no Poll call needed
    EXPECT_EQ(refused->Outcome(), HttpOutcome::NetworkError);
    EXPECT_EQ(calls, 1);
    Engine::Log::SetEchoToStderr(true);
}

}  // namespace
