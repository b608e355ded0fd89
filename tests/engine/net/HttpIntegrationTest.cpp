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
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/net/Http.h"
#include "engine/net/HttpRequest.h"
#include "support/ServeInBackground.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace {
using Engine::Http;
using Engine::HttpHeaders;
using Engine::HttpOutcome;
using Engine::HttpRequest;
using namespace std::chrono_literals;

// Holds server handlers back until the test lets them go (or a safety bound passes, so a failing
// test cannot hang the server's shutdown).
class Gate {
public:
    // The flag is tested under the lock, so a gate opened earlier lets the caller through at once
    // and a spurious wakeup keeps it waiting. After 10 seconds the wait ends with the gate still
    // closed, and the handler answers anyway.
    void Wait() {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, 10s, [&] { return open_; });
    }
    // Once open, the gate stays open for the rest of the test. All waiters are woken, since
    // several requests to /slow can be held at the same time.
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
    // Handlers write on server threads while the test reads on its own, so every access to the
    // fields below takes this lock.
    std::mutex mutex;
    httplib::Headers headers;
    std::string body;
    // Keys are labels chosen by the handlers: the second server's picture is kept as "other
    // /picture.png", apart from the first server's.
    std::map<std::string, httplib::Headers> byPath;
};

// Encodes RGBA rows into a PNG held in memory. The buffer must hold width * height * 4 bytes; the
// last argument is the row length, 8 bytes for a picture 2 wide.
std::string Png(int width, int height, const std::vector<unsigned char>& rgba) {
    std::string file;
    stbi_write_png_to_func(
        [](void* out, void* data, int size) {
            // The writer takes a plain function pointer, so the lambda captures nothing and gets
            // the string through the context pointer. It appends, so the output may arrive in
            // pieces.
            static_cast<std::string*>(out)->append(static_cast<char*>(data), size);
        },
        &file, width, height, 4, rgba.data(), width * 4);
    return file;
}

// 2 x 2: red, green / blue, half-transparent white.
const std::vector<unsigned char> kPixels = {255, 0, 0,   255, 0,   255, 0,   255,
                                            0,   0, 255, 255, 255, 255, 255, 128};

// Runs a real server on its own thread while the test drives the client by polling from the test
// thread. Handlers report what they received through seen, and gate decides when /slow may answer.
// Each test has its own server, port and runtime, so nothing carries over between tests.
class HttpIntegrationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetEchoToStderr(false);
        server.Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
            {
                // The block releases the lock before the answer is put together. The test reads
                // these values only after its request is done.
                std::lock_guard lock(seen.mutex);
                seen.headers = req.headers;
                seen.body = req.body;
            }
            res.set_header("Token", "fresh-token");
            res.set_content("got " + std::to_string(req.body.size()) + " bytes", "application/json");
        });
        // The status to answer with is taken from the path, so /status/404 answers 404, with the
        // same short body for each status.
        server.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            res.set_content("nope", "text/plain");
        });
        server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // Blocks this handler's server thread, so the server must serve other requests on
            // other threads meanwhile.
            gate.Wait();
            res.set_content("slow", "text/plain");
        });
        server.Get("/fast", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("fast", "text/plain");
        });
        server.Get("/picture.png", [this](const httplib::Request& req, httplib::Response& res) {
            Remember("/picture.png", req);
            res.set_content(Png(2, 2, kPixels), "image/png");
        });
        // /to?url=U answers "go to U" with the status given by ?status (302 unless said).
        auto redirect = [this](const httplib::Request& req, httplib::Response& res) {
            // Noted before redirecting, so a test can tell which headers reached the first address
            // and which the target.
            Remember("/to", req);
            int status = req.has_param("status") ? std::stoi(req.get_param_value("status")) : 302;
            res.set_redirect(req.get_param_value("url"), status);
        };
        server.Get("/to", redirect);
        server.Post("/to", redirect);
        // /hops/N redirects to /hops/N-1, down to /hops/0, which answers.
        server.Get(R"(/hops/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
            int left = std::stoi(req.matches[1]);
            // Each redirect lowers the number by one, so /hops/5 takes exactly five redirects to
            // arrive.
            if (left == 0) return res.set_content("arrived", "text/plain");
            res.set_redirect(Url("/hops/" + std::to_string(left - 1)));
        });
        server.Get("/big", [](const httplib::Request& req, httplib::Response& res) {
            const size_t size = std::stoull(req.get_param_value("bytes"));
            // With the length announced the client can refuse from the headers alone; the other
            // branch makes it count what arrives.
            if (req.get_param_value("announced") == "yes")
                return res.set_content(std::string(size, 'x'), "image/png");
            // Chunks without a length: the client only finds out while receiving.
            res.set_chunked_content_provider(
                "image/png", [size, sent = size_t(0)](size_t, httplib::DataSink& sink) mutable {
                    // At most 65536 bytes go out per call, and the last call sends the rest: a
                    // size of 65537 goes as 65536 and then 1. The running total lives in the
                    // lambda, which is why it is mutable.
                    const size_t chunk = std::min<size_t>(1 << 16, size - sent);
                    std::string bytes(chunk, 'x');
                    // A write fails once the client has hung up, as it may do on passing its
                    // limit. Returning false then ends the answer.
                    if (chunk > 0 && !sink.write(bytes.data(), bytes.size())) return false;
                    sent += chunk;
                    // Without a length the end must be signalled explicitly, or the client would
                    // keep waiting for more chunks.
                    if (sent == size) sink.done();
                    return true;
                });
        });
        // The system picks a free port, so parallel runs do not collide. Binding comes before the
        // thread starts, so the port is known to the test and to the handlers that build
        // addresses.
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        serverThread = ServeInBackground(server);
    }

    void TearDown() override {
        // The order matters. The client goes first and closes its connections, then the gate frees
        // handlers still held in /slow; otherwise stopping the server could last until the gate's
        // own time limit.
        Http::Shutdown();
        gate.Open();
        server.stop();
        // The thread must be joined before the fixture goes, because destroying a joinable
        // std::thread ends the program.
        serverThread.join();
        Engine::Log::SetEchoToStderr(true);
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }
    // Address of /to on this server, sending the client on to `target`.
    std::string RedirectTo(const std::string& target, int status = 302) const {
        // The target is encoded so that its own "?" and "&" stay part of the url parameter and are
        // not read as parameters of /to.
        return Url("/to?status=" + std::to_string(status) +
                   "&url=" + httplib::detail::encode_query_param(target));
    }

    // Headers a path was last asked with, kept per path because redirect tests cross several.
    void Remember(const std::string& path, const httplib::Request& req) {
        // A later request for the same path replaces the earlier entry, so only the last one can
        // be checked.
        std::lock_guard lock(seen.mutex);
        seen.byPath[path] = req.headers;
    }
    // The value of `name` the last request of `path` carried; "<absent>" or "<not asked>" otherwise.
    std::string SeenHeader(const std::string& path, const std::string& name) {
        std::lock_guard lock(seen.mutex);
        auto asked = seen.byPath.find(path);
        // A path that was never asked is told apart from a missing header, so a redirect that was
        // not followed cannot pass for one that dropped the header.
        if (asked == seen.byPath.end()) return "<not asked>";
        auto it = asked->second.find(name);
        return it == asked->second.end() ? "<absent>" : it->second;
    }

    // Polls like the frame loop does until `done` holds. The bound only turns a hang into a failure.
    static bool PollUntil(const std::function<bool()>& done) {
        // The steady clock is used because a change of the system time must not shorten or stretch
        // the limit.
        auto giveUp = std::chrono::steady_clock::now() + 10s;
        // The condition is tested before the first poll, so a request that is already done returns
        // without polling again.
        while (!done()) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            Http::Poll();
            // The short sleep leaves the server's threads time to work instead of spinning.
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }
    static bool PollUntilDone(const HttpRequest& request) {
        return PollUntil([&] { return request.IsDone(); });
    }

    Engine::Runtime runtime;  // owns the HTTP client
    httplib::Server server;
    std::thread serverThread;
    int port = 0;
    // Handlers use gate and seen, which are destroyed before server because they are declared
    // after it. TearDown must therefore have joined the server thread by then.
    Gate gate;
    SeenRequest seen;
};

TEST_F(HttpIntegrationTest, PostSendsRawBodyAndHeadersAndReadsTheAnswer) {
    // The text is 22 bytes, the zero byte one and the tail four, 27 in all. The length is passed
    // explicitly because a string built from the bare literal would end at the zero.
    const std::string body("{\"name\":\"AuthRequest\"}\0tail", 27);  // a zero byte must not cut it short
    auto request = HttpRequest::Post(
        Url("/echo"), body, {{"Content-Type", "application/json;charset=utf-8"}, {"Token", "sig"}}, 30);
    ASSERT_TRUE(PollUntilDone(*request));

    EXPECT_EQ(request->Outcome(), HttpOutcome::Success) << request->Error();
    EXPECT_EQ(request->Status(), 200);
    EXPECT_EQ(request->Body(), "got 27 bytes");
    // Asked in lower case although the server sent "Token": header names are matched without
    // regard to case.
    EXPECT_EQ(request->Header("token"), "fresh-token");
    EXPECT_EQ(request->Header("Content-Type"), "application/json");
    // A header the answer did not carry reads as an empty string.
    EXPECT_EQ(request->Header("X-Absent"), "");
    EXPECT_EQ(request->Progress(), 1.0f);
    EXPECT_EQ(request->Error(), "");

    std::lock_guard lock(seen.mutex);
    EXPECT_EQ(seen.body, body);
    // Relies on the lock taken just above. SeenHeader would lock the same mutex again, which
    // std::mutex does not allow.
    auto header = [&](const std::string& name) {
        auto it = seen.headers.find(name);
        return it == seen.headers.end() ? std::string("<absent>") : it->second;
    };
    EXPECT_EQ(header("Content-Type"), "application/json;charset=utf-8");
    EXPECT_EQ(header("Token"), "sig");
}

// An empty header list must reach the server as no Content-Type at all, not as some default type.
TEST_F(HttpIntegrationTest, PostWithoutContentTypeClaimsNone) {
    auto request = HttpRequest::Post(Url("/echo"), "raw", {}, 30);
    ASSERT_TRUE(PollUntilDone(*request));
    ASSERT_EQ(request->Outcome(), HttpOutcome::Success) << request->Error();
    std::lock_guard lock(seen.mutex);
    EXPECT_EQ(seen.headers.count("Content-Type"), 0u);
    EXPECT_EQ(seen.body, "raw");
}

TEST_F(HttpIntegrationTest, ErrorStatusIsAnHttpErrorWithItsBody) {
    // An error status still counts as an answer: the outcome is HttpError, and both status and
    // body stay readable.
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
    // The port was left at zero by the initialiser, which asks the system to choose a free one.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // Reads back the port that was chosen, in network byte order, hence the ntohs when the address
    // is built below.
    ASSERT_EQ(getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length), 0);
    // The socket never listened and is now closed, so a connection to its port should be refused.
    close(probe);

    auto request =
        HttpRequest::Post("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/x", "{}", {}, 30);
    ASSERT_TRUE(PollUntilDone(*request));
    EXPECT_EQ(request->Outcome(), HttpOutcome::NetworkError);
    // Status 0 stands for no answer received, which sets this apart from an HttpError.
    EXPECT_EQ(request->Status(), 0);
    EXPECT_NE(request->Error(), "");
}

TEST_F(HttpIntegrationTest, TimeOutIsANetworkError) {
    // The gate stays closed for the whole test body, so the client's limit of 0.2 seconds runs out
    // long before the server would answer.
    auto request = HttpRequest::Get(Url("/slow"), {}, 0.2f);
    ASSERT_TRUE(PollUntilDone(*request));
    EXPECT_EQ(request->Outcome(), HttpOutcome::NetworkError);
    EXPECT_EQ(request->Status(), 0);
    EXPECT_NE(request->Error(), "");
    // A request that timed out must no longer be counted as in flight.
    EXPECT_EQ(Http::InFlight(), 0);
}

TEST_F(HttpIntegrationTest, RequestsCompleteInTheOrderTheyFinishNotTheOrderSent) {
    std::vector<std::string> order;
    auto slow = HttpRequest::Get(Url("/slow"), {}, 30);
    auto fast = HttpRequest::Get(Url("/fast"), {}, 30);
    // Each callback records the body it got, so the list shows both the order of completion and
    // which answer went to which request.
    slow->OnDone([&](HttpRequest& done) { order.push_back(done.Body()); });
    fast->OnDone([&](HttpRequest& done) { order.push_back(done.Body()); });
    EXPECT_EQ(Http::InFlight(), 2);

    ASSERT_TRUE(PollUntilDone(*fast));
    // The slow request cannot be done here, since its handler is still waiting at the gate.
    EXPECT_FALSE(slow->IsDone());
    EXPECT_EQ(Http::InFlight(), 1);
    gate.Open();
    ASSERT_TRUE(PollUntilDone(*slow));

    EXPECT_EQ(order, (std::vector<std::string>{"fast", "slow"}));
    EXPECT_TRUE(slow->Succeeded());
    EXPECT_TRUE(fast->Succeeded());
}

TEST_F(HttpIntegrationTest, DestroyingOrAbortingARequestCancelsIt) {
    bool called = false;
    auto destroyed = HttpRequest::Get(Url("/slow"), {}, 30);
    auto aborted = HttpRequest::Get(Url("/slow"), {}, 30);
    destroyed->OnDone([&](HttpRequest&) { called = true; });
    aborted->OnDone([&](HttpRequest&) { called = true; });
    Http::Poll();  // under way

    // Destroying the request drops it with no object left to ask. Abort keeps the object, so its
    // outcome and error can still be read. Neither may call OnDone.
    destroyed.reset();
    aborted->Abort();
    EXPECT_EQ(Http::InFlight(), 0);
    EXPECT_EQ(aborted->Outcome(), HttpOutcome::NetworkError);
    EXPECT_EQ(aborted->Error(), "aborted");

    // Later requests still work, and the cancelled ones never call back.
    gate.Open();
    // This full round trip also gives the two cancelled requests time to call back wrongly before
    // the flag is checked.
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
    // PNG is lossless, so the bytes must match exactly. This covers the row order, with red and
    // green first, and shows that the alpha of 128 is not multiplied into the white pixel.
    EXPECT_EQ(request->Picture().rgba, kPixels);
}

// The server answers 200 with plain text, so the transfer works and only the decoding fails. That
// is BadContent rather than HttpError, and the picture stays empty.
TEST_F(HttpIntegrationTest, AnswerThatIsNotAPictureIsBadContent) {
    auto request = HttpRequest::GetPicture(Url("/fast"), {}, 30);
    ASSERT_TRUE(PollUntilDone(*request));
    EXPECT_EQ(request->Outcome(), HttpOutcome::BadContent);
    EXPECT_EQ(request->Status(), 200);
    EXPECT_NE(request->Error(), "");
    EXPECT_EQ(request->Picture().rgba.size(), 0u);
}

// A second server on another port stands for another host: the caller's headers must not reach it.
class HttpRedirectIntegrationTest : public HttpIntegrationTest {
protected:
    void SetUp() override {
        HttpIntegrationTest::SetUp();
        other.Get("/picture.png", [this](const httplib::Request& req, httplib::Response& res) {
            // The prefix keeps this entry apart from the first server's picture in the map both
            // servers write to.
            Remember("other /picture.png", req);
            res.set_content(Png(2, 2, kPixels), "image/png");
        });
        otherPort = other.bind_to_any_port("127.0.0.1");
        ASSERT_GT(otherPort, 0);
        otherThread = ServeInBackground(other);
    }
    void TearDown() override {
        Http::Shutdown();  // closes kept-alive connections, which would hold the server's stop
        other.stop();
        otherThread.join();
        // The base class shuts the client down a second time, so Http::Shutdown must be callable
        // when nothing is left to close.
        HttpIntegrationTest::TearDown();
    }
    std::string OtherUrl(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(otherPort) + path;
    }

    httplib::Server other;
    std::thread otherThread;
    int otherPort = 0;
};

TEST_F(HttpRedirectIntegrationTest, PostFollowsNoRedirectAndEndsAsAnHttpError) {
    for (int status : {301, 302, 303, 307, 308}) {
        SCOPED_TRACE(status);
        // The redirect leads to /echo, which stores the body it receives, so a message sent on
        // would show up as "{}" in seen.body.
        auto request = HttpRequest::Post(RedirectTo(Url("/echo"), status), "{}", {{"Token", "secret"}}, 30);
        ASSERT_TRUE(PollUntilDone(*request));
        EXPECT_EQ(request->Outcome(), HttpOutcome::HttpError);
        EXPECT_EQ(request->Status(), status);
        // Searches for the status text instead of comparing the whole error, which may say more
        // about the redirect.
        EXPECT_NE(request->Error().find("HTTP status " + std::to_string(status)), std::string::npos);
    }
    std::lock_guard lock(seen.mutex);
    EXPECT_EQ(seen.body, "") << "the redirect's target never saw the message";
}

TEST_F(HttpRedirectIntegrationTest, PictureFollowsRedirectsAndKeepsHeadersForItsOwnServerOnly) {
    const HttpHeaders token = {{"Token", "secret"}, {"X-Device", "d1"}};
    // The target is on the same server, so both headers must arrive there along with the request.
    auto same = HttpRequest::GetPicture(RedirectTo(Url("/picture.png")), token, 30);
    ASSERT_TRUE(PollUntilDone(*same));
    ASSERT_EQ(same->Outcome(), HttpOutcome::Success) << same->Error();
    EXPECT_EQ(same->Status(), 200);
    EXPECT_EQ(same->Picture().rgba, kPixels);
    EXPECT_EQ(SeenHeader("/picture.png", "Token"), "secret");

    // The host is the same and only the port differs, which is already enough to count as another
    // server.
    auto away = HttpRequest::GetPicture(RedirectTo(OtherUrl("/picture.png"), 307), token, 30);
    ASSERT_TRUE(PollUntilDone(*away));
    ASSERT_EQ(away->Outcome(), HttpOutcome::Success) << away->Error();
    EXPECT_EQ(away->Picture().rgba, kPixels);
    // This entry comes from the second request, which replaced the first one's under the same
    // path.
    EXPECT_EQ(SeenHeader("/to", "Token"), "secret") << "the address the caller chose gets them";
    // Asking for "<absent>" also proves that the other server was reached, since it would
    // otherwise read "<not asked>".
    EXPECT_EQ(SeenHeader("other /picture.png", "Token"), "<absent>");
    EXPECT_EQ(SeenHeader("other /picture.png", "X-Device"), "<absent>");
}

TEST_F(HttpRedirectIntegrationTest, RedirectsThatChangeSchemeOrGoOnTooLongAreNotFollowed) {
    struct Case {
        std::string url;
        HttpOutcome outcome;
        std::string errorHas;
    };
    // Five redirects are the most that are followed: /hops/5 arrives, and /hops/6 would need a
    // sixth. The https case names this server's own port, so HttpError instead of NetworkError
    // shows that the change of scheme was refused without trying to connect.
    const std::vector<Case> cases = {
        {Url("/hops/5"), HttpOutcome::Success, ""},
        {Url("/hops/6"), HttpOutcome::HttpError, "more than 5 redirects"},
        {RedirectTo("https://127.0.0.1:" + std::to_string(port) + "/fast"), HttpOutcome::HttpError,
         "from http to https is not followed"},
        {RedirectTo("file:///etc/passwd"), HttpOutcome::HttpError, "is not followed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        auto request = HttpRequest::Get(c.url, {}, 30);
        ASSERT_TRUE(PollUntilDone(*request));
        EXPECT_EQ(request->Outcome(), c.outcome) << request->Error();
        // An empty expected text is found in any string, so the successful case passes this check
        // without a special branch.
        EXPECT_NE(request->Error().find(c.errorHas), std::string::npos) << request->Error();
        if (c.outcome == HttpOutcome::Success) {
            EXPECT_EQ(request->Body(), "arrived");
        }
    }
}

TEST_F(HttpIntegrationTest, AnswerLongerThanTheCapOfItsKindIsBadContent) {
    // The sizes are built from the client's own constant, so the cases stay one byte over and
    // exactly at the limit if it changes.
    const auto cap = HttpRequest::kMaxPictureBytes;
    struct Case {
        long long bytes;
        const char* announced;
        HttpOutcome outcome;
    };
    const Case cases[] = {
        {cap + 1, "yes", HttpOutcome::BadContent},
        {cap + 1, "no", HttpOutcome::BadContent},
        {cap, "no", HttpOutcome::BadContent},  // within the cap, yet not a picture
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bytes) + " announced " + c.announced);
        auto request = HttpRequest::GetPicture(
            Url("/big?bytes=" + std::to_string(c.bytes) + "&announced=" + c.announced), {}, 30);
        ASSERT_TRUE(PollUntilDone(*request));
        EXPECT_EQ(request->Outcome(), c.outcome);
        const bool over = c.bytes > cap;
        // Checked in both directions: an answer over the cap must name the length, and one exactly
        // at the cap must fail for another reason, because a run of 'x' does not decode as a
        // picture.
        EXPECT_EQ(request->Error().find("longer than") != std::string::npos, over) << request->Error();
        // A body over the cap is dropped, while one within it stays readable even though decoding
        // failed.
        EXPECT_EQ(request->Body().empty(), over);
    }
}

}  // namespace
