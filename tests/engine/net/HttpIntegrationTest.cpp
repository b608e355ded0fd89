// The HTTP client against a real server on loopback: what the game relies on end to end.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/net/Http.h"
#include "engine/net/HttpRequest.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace {
using Engine::Http;
using Engine::HttpOutcome;
using Engine::HttpRequest;
using namespace std::chrono_literals;

// Holds server handlers back until the test lets them go (or a safety bound passes, so a failing
// test cannot hang the server's shutdown).
class Gate {
public:
    // The predicate makes a gate that is already open return at once and ignores spurious
    // wake-ups.
    void Wait() {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, 10s, [&] { return open_; });
    }
    // The gate never closes again, so later waits pass straight through and a second Open, as in
    // TearDown, changes nothing.
    void Open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
};

// What the server saw of the last request, read by the test after the request completed.
struct SeenRequest {
    // Handlers write on a server thread while the test reads on its own, so both sides take this
    // lock.
    std::mutex mutex;
    httplib::Headers headers;
    std::string body;
};

// Encodes tightly packed RGBA rows, so rgba must hold width * height * 4 bytes. The encoder hands
// its output to the callback, which appends it to the string passed through the context pointer.
std::string Png(int width, int height, const std::vector<unsigned char>& rgba) {
    std::string file;
    stbi_write_png_to_func(
        [](void* out, void* data, int size) {
            // The size is passed explicitly because PNG data contains zero bytes that would end a
            // C string.
            static_cast<std::string*>(out)->append(static_cast<char*>(data), size);
        },
        &file, width, height, 4, rgba.data(), width * 4);
    return file;
}

// 2 x 2: red, green / blue, half-transparent white.
const std::vector<unsigned char> kPixels = {255, 0, 0,   255, 0,   255, 0,   255,
                                            0,   0, 255, 255, 255, 255, 255, 128};

// Each test gets its own server on a background thread, while the test thread drives the client by
// polling. The routes cover the cases needed: /echo records what arrived, /status answers with the
// code in its path, /slow waits at the gate, /fast answers at once and /picture.png sends a real
// image.
class HttpIntegrationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetEchoToStderr(false);
        server.Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
            {
                std::lock_guard lock(seen.mutex);
                seen.headers = req.headers;
                seen.body = req.body;
            }
            res.set_header("Token", "fresh-token");
            res.set_content("got " + std::to_string(req.body.size()) + " bytes", "application/json");
        });
        server.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            // The route pattern admits digits only, so stoi gets a number here.
            res.status = std::stoi(req.matches[1]);
            res.set_content("nope", "text/plain");
        });
        server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            gate.Wait();
            res.set_content("slow", "text/plain");
        });
        server.Get("/fast", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("fast", "text/plain");
        });
        server.Get("/picture.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(Png(2, 2, kPixels), "image/png");
        });
        // Binding happens on the test thread, before the server thread starts, so Url() has the
        // final port by the time a test body runs.
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        // Connections queue on the bound socket until the loop accepts them, so no wait is needed.
        serverThread = std::thread([this] { server.listen_after_bind(); });
    }

    // The order matters. The client lets go of its requests first, then the gate opens so that a
    // handler still waiting in /slow can return; otherwise the join could last until the gate's
    // time bound. The thread must be joined before its std::thread member is destroyed, or the
    // program would terminate.
    void TearDown() override {
        Http::Shutdown();
        gate.Open();
        server.stop();
        serverThread.join();
        Engine::Log::SetEchoToStderr(true);
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    // Polls like the frame loop does until `done` holds. The bound only turns a hang into a failure.
    static bool PollUntil(const std::function<bool()>& done) {
        auto giveUp = std::chrono::steady_clock::now() + 10s;
        // The condition is tested before the deadline, so a result that arrives with the last poll
        // still counts as success.
        while (!done()) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            // Requests only move to their outcome inside Poll, so sleeping without this call would
            // never finish one.
            Http::Poll();
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }
    static bool PollUntilDone(const HttpRequest& request) {
        return PollUntil([&] { return request.IsDone(); });
    }

    httplib::Server server;
    std::thread serverThread;
    int port = 0;
    Gate gate;
    SeenRequest seen;
};

TEST_F(HttpIntegrationTest, PostSendsRawBodyAndHeadersAndReadsTheAnswer) {
    // The length is given because the constructor would otherwise stop at the zero: 22 bytes of
    // JSON, 1 zero byte and 4 bytes of "tail" make 27.
    const std::string body("{\"name\":\"AuthRequest\"}\0tail", 27);  // a zero byte must not cut it short
    auto request = HttpRequest::Post(
        Url("/echo"), body, {{"Content-Type", "application/json;charset=utf-8"}, {"Token", "sig"}}, 30);
    ASSERT_TRUE(PollUntilDone(*request));

    EXPECT_EQ(request->Outcome(), HttpOutcome::Success) << request->Error();
    EXPECT_EQ(request->Status(), 200);
    EXPECT_EQ(request->Body(), "got 27 bytes");
    // The server sent "Token"; asking for "token" shows that the lookup ignores case.
    EXPECT_EQ(request->Header("token"), "fresh-token");
    EXPECT_EQ(request->Header("Content-Type"), "application/json");
    // An absent header reads as an empty string, not as a failure.
    EXPECT_EQ(request->Header("X-Absent"), "");
    EXPECT_EQ(request->Progress(), 1.0f);
    EXPECT_EQ(request->Error(), "");

    std::lock_guard lock(seen.mutex);
    EXPECT_EQ(seen.body, body);
    // Returns a visible marker for a header that never arrived, so that it can't be mistaken for
    // one that arrived empty.
    auto header = [&](const std::string& name) {
        auto it = seen.headers.find(name);
        return it == seen.headers.end() ? std::string("<absent>") : it->second;
    };
    EXPECT_EQ(header("Content-Type"), "application/json;charset=utf-8");
    EXPECT_EQ(header("Token"), "sig");
}

TEST_F(HttpIntegrationTest, PostWithoutContentTypeClaimsNone) {
    auto request = HttpRequest::Post(Url("/echo"), "raw", {}, 30);
    ASSERT_TRUE(PollUntilDone(*request));
    ASSERT_EQ(request->Outcome(), HttpOutcome::Success) << request->Error();
    std::lock_guard lock(seen.mutex);
    // The client must not fill in a default type of its own when the caller gives none.
    EXPECT_EQ(seen.headers.count("Content-Type"), 0u);
    EXPECT_EQ(seen.body, "raw");
}

TEST_F(HttpIntegrationTest, ErrorStatusIsAnHttpErrorWithItsBody) {
    // Covers both client errors (4xx) and server errors (5xx). The transfer itself worked in each
    // case, so status and body stay readable beside the error.
    for (int status : {400, 404, 500, 503}) {
        SCOPED_TRACE(status);
        auto request = HttpRequest::Get(Url("/status/" + std::to_string(status)), {}, 30);
        ASSERT_TRUE(PollUntilDone(*request));
        EXPECT_EQ(request->Outcome(), HttpOutcome::HttpError);
        EXPECT_EQ(request->Status(), status);
        EXPECT_EQ(request->Error(), "HTTP status " + std::to_string(status));
        EXPECT_EQ(request->Body(), "nope");
    }
}

TEST_F(HttpIntegrationTest, RefusedConnectionIsANetworkError) {
    // A port that was just free and has nobody listening.
    int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The address is zeroed, so its port is 0 and the system picks a free one; getsockname then
    // reads back which port that was.
    ASSERT_EQ(bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length), 0);
    // Closing the socket gives the port up, so the connection attempt below finds no listener.
    close(probe);

    auto request =
        HttpRequest::Post("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/x", "{}", {}, 30);
    ASSERT_TRUE(PollUntilDone(*request));
    EXPECT_EQ(request->Outcome(), HttpOutcome::NetworkError);
    // Status 0 means that no HTTP answer came at all, unlike an HttpError, which carries the
    // server's code.
    EXPECT_EQ(request->Status(), 0);
    EXPECT_NE(request->Error(), "");
}

TEST_F(HttpIntegrationTest, TimeOutIsANetworkError) {
    // The gate stays closed until TearDown, so the limit of 0.2 runs out long before the handler
    // could answer.
    auto request = HttpRequest::Get(Url("/slow"), {}, 0.2f);
    ASSERT_TRUE(PollUntilDone(*request));
    EXPECT_EQ(request->Outcome(), HttpOutcome::NetworkError);
    EXPECT_EQ(request->Status(), 0);
    EXPECT_NE(request->Error(), "");
    // A timed-out request must leave the in-flight count as well, not just report its outcome.
    EXPECT_EQ(Http::InFlight(), 0);
}

TEST_F(HttpIntegrationTest, RequestsCompleteInTheOrderTheyFinishNotTheOrderSent) {
    std::vector<std::string> order;
    // The slow request is sent first and held at the gate, so the finishing order is fixed by the
    // test and not by timing.
    auto slow = HttpRequest::Get(Url("/slow"), {}, 30);
    auto fast = HttpRequest::Get(Url("/fast"), {}, 30);
    slow->OnDone([&](HttpRequest& done) { order.push_back(done.Body()); });
    fast->OnDone([&](HttpRequest& done) { order.push_back(done.Body()); });
    // Requests count as in flight as soon as they are created, before the first Poll.
    EXPECT_EQ(Http::InFlight(), 2);

    ASSERT_TRUE(PollUntilDone(*fast));
    EXPECT_FALSE(slow->IsDone());
    EXPECT_EQ(Http::InFlight(), 1);
    // Opened only after the checks on the fast request, so the slow one cannot have finished by
    // then.
    gate.Open();
    ASSERT_TRUE(PollUntilDone(*slow));

    EXPECT_EQ(order, (std::vector<std::string>{"fast", "slow"}));
    EXPECT_TRUE(slow->Succeeded());
    EXPECT_TRUE(fast->Succeeded());
}

// Covers the two ways to cancel: destroying the object and calling Abort on one that lives on.
// Neither may run its callback.
TEST_F(HttpIntegrationTest, DestroyingOrAbortingARequestCancelsIt) {
    bool called = false;
    auto destroyed = HttpRequest::Get(Url("/slow"), {}, 30);
    auto aborted = HttpRequest::Get(Url("/slow"), {}, 30);
    destroyed->OnDone([&](HttpRequest&) { called = true; });
    aborted->OnDone([&](HttpRequest&) { called = true; });
    Http::Poll();  // under way

    destroyed.reset();
    // Abort takes effect at once: the count and the outcome below are read without another Poll.
    aborted->Abort();
    EXPECT_EQ(Http::InFlight(), 0);
    EXPECT_EQ(aborted->Outcome(), HttpOutcome::NetworkError);
    EXPECT_EQ(aborted->Error(), "aborted");

    // Later requests still work, and the cancelled ones never call back.
    gate.Open();
    // Besides proving that the client still works, this request keeps Poll running after the gate
    // has opened, which gives a wrongly kept callback the chance to show itself.
    auto after = HttpRequest::Get(Url("/fast"), {}, 30);
    ASSERT_TRUE(PollUntilDone(*after));
    EXPECT_TRUE(after->Succeeded());
    EXPECT_FALSE(called);
}

TEST_F(HttpIntegrationTest, PictureIsDecodedIntoRgbaRowsTopFirst) {
    auto request = HttpRequest::GetPicture(Url("/picture.png"), {}, 30);
    ASSERT_TRUE(PollUntilDone(*request));
    ASSERT_EQ(request->Outcome(), HttpOutcome::Success) << request->Error();
    EXPECT_EQ(request->Picture().width, 2);
    EXPECT_EQ(request->Picture().height, 2);
    // Comparing all 16 bytes fixes the row order, the channel order and the alpha: the last pixel
    // must come back as 255, 255, 255, 128, with its colour not scaled by its alpha.
    EXPECT_EQ(request->Picture().rgba, kPixels);
}

TEST_F(HttpIntegrationTest, AnswerThatIsNotAPictureIsBadContent) {
    // The route answers 200 with plain text, so the transfer succeeds and only the decoding fails.
    // That is why the status stays 200 while the outcome is BadContent.
    auto request = HttpRequest::GetPicture(Url("/fast"), {}, 30);
    ASSERT_TRUE(PollUntilDone(*request));
    EXPECT_EQ(request->Outcome(), HttpOutcome::BadContent);
    EXPECT_EQ(request->Status(), 200);
    EXPECT_NE(request->Error(), "");
    EXPECT_EQ(request->Picture().rgba.size(), 0u);
}

}  // namespace
