// A bounded loopback load on the game service: 100 keep-alive connections sending a mix of sign-ins,
// 20 KB uploads, request codes and cash-outs, against a hello-world server of the same HTTP library in
// the same run; then the same mix from 100 clients that connect anew for each request (fresh_*). Reported,
// not asserted: requests per second of each, their ratio, the same per core (requests per CPU second of the
// whole process, load threads included), the p99 latency, and the service's failures (requests not answered
// as a player in good standing expects), which must be 0 for the other figures to mean anything.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <latch>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "app/ServiceHost.h"
#include "auth/Signature.h"
#include "framework/StorageSnapshot.h"
#include "http/Listener.h"
#include "store/OpenStore.h"
#include "store/SqliteConnection.h"

namespace {

using Json = nlohmann::ordered_json;
using Clock = std::chrono::steady_clock;
constexpr int kConnections = 100;
constexpr int kRequestsPerConnection = 40;
constexpr const char* kKey = "bench-signing-key";

struct LoadFigures {
    double requestsPerSecond = 0, requestsPerCpuSecond = 0, p99Milliseconds = 0;
    double kindP99[4] = {};  // sign-in, upload, request code, cash-out
    int failures = 0;
};

int KindOf(int i) {
    if (i % 10 == 9) return 0;
    if (i % 10 < 4) return 1;
    return i % 10 < 8 ? 2 : 3;
}

double P99(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() * 99 / 100];
}

double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Runs `send(client, connection, i)` on kConnections threads, each with its own client; `send`
// returns false for a failed request. With `keepAlive` each client keeps one connection, opened (first
// request `i` = 0) before the clock starts, so that the figures are those of a steady load; without,
// each request comes on a new connection, as the game's own client sends them.
template <class Send>
LoadFigures Load(int port, bool keepAlive, Send send) {
    std::vector<std::vector<double>> latencies(kConnections);
    std::atomic<int> failures{0};
    std::latch connected(kConnections), go(1);
    std::vector<std::thread> threads;
    for (int c = 0; c < kConnections; ++c)
        threads.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(keepAlive);
            client.set_tcp_nodelay(true);
            if (!send(client, c, 0)) ++failures;
            connected.count_down();
            go.wait();
            for (int i = 1; i <= kRequestsPerConnection; ++i) {
                auto before = Clock::now();
                if (!send(client, c, i)) ++failures;
                latencies[c].push_back(
                    std::chrono::duration<double, std::milli>(Clock::now() - before).count());
            }
        });
    connected.wait();
    auto started = Clock::now();
    double cpuBefore = ProcessCpuSeconds();
    go.count_down();
    for (auto& t : threads) t.join();
    double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    double cpuSeconds = std::max(1e-9, ProcessCpuSeconds() - cpuBefore);
    std::vector<double> all, kinds[4];
    for (auto& list : latencies) {
        all.insert(all.end(), list.begin(), list.end());
        for (size_t i = 0; i < list.size(); ++i) kinds[KindOf(static_cast<int>(i) + 1)].push_back(list[i]);
    }
    LoadFigures figures{all.size() / seconds, all.size() / cpuSeconds, P99(all)};
    for (int k = 0; k < 4; ++k) figures.kindP99[k] = P99(kinds[k]);
    figures.failures = failures;
    return figures;
}

// About 20 KB of ball records, made once.
const std::string& BallRecords() {
    static const std::string text = [] {
        Json balls = Json::array();
        for (int i = 0; i < 800; ++i) balls.push_back(Json{{"id", std::to_string(i)}, {"Unlock", 1}});
        return balls.dump();
    }();
    return text;
}

std::string Snapshot(const std::string& userId, int version) {
    Json profile = Json::array({Json{{"id", 1},
                                     {"UserId", userId},
                                     {"FacebookName", ""},
                                     {"Avatar", ""},
                                     {"Version", version},
                                     {"Coin", 0},
                                     {"Dollar", 10000000.0f},
                                     {"AdsCount", 0}}});
    return TorviGame::StorageSnapshot::Write({BallRecords(), "[]", "[]", "[]", "[]", "[]", profile.dump()});
}

// The reply's result code; "" for another message, "no reply" when the post failed.
std::string CodeOf(const httplib::Result& res) {
    if (!res || res->status != 200) return "no reply";
    Json reply = Json::parse(res->body, nullptr, false);
    return reply.is_object() && reply.value("name", "") == "ResultCode" ? reply.value("Code", "") : "";
}

// Sends request `i` of the mix; false when it was not answered as a player in good standing expects.
// What one load thread's player holds between its requests.
struct Player {
    std::string token, userId;
    int version = 0;  // of its last upload; each run of the mix uploads newer ones
};

bool MixedRequest(httplib::Client& client, int connection, int i, Player& player) {
    const char* json = "application/json;charset=utf-8";
    if (i == 0 || KindOf(i) == 0) {  // sign-in
        Json auth{{"name", "AuthRequest"},
                  {"DeviceId", "bench-" + std::to_string(connection)},
                  {"FacebookId", nullptr},
                  {"GameId", "bench"},
                  {"Table", "crossword"}};
        std::string body = auth.dump();
        auto res = client.Post("/corvane/auth", {{"Token", Corvane::SignBody(kKey, body)}}, body, json);
        if (!res || res->status != 200 || res->get_header_value("Token").empty()) return false;
        player.token = res->get_header_value("Token");
        player.userId = Json::parse(res->body).value("UserId", "");
        return true;
    }
    if (KindOf(i) == 1) {  // 20 KB upload
        // Ahead of the two that each cash-out adds to the stored version.
        int version = player.version += 3;
        Json upload{{"name", "UserData"}, {"UserId", player.userId},
                    {"Version", version}, {"Table", "crossword"},
                    {"Coin", 0},          {"Dollar", 10000000.0f},
                    {"Ads", 0},           {"UserName", ""},
                    {"Avatar", ""},       {"GameData", Snapshot(player.userId, version)}};
        return CodeOf(client.Post("/corvane/knife", {{"Token", player.token}}, upload.dump(), json)) ==
               "0000";
    }
    if (KindOf(i) == 2) {  // request codes
        Json code{
            {"name", "RequestCode"}, {"UserId", player.userId}, {"Code", "000" + std::to_string(i % 4)}};
        return CodeOf(client.Post("/corvane/glimra", {{"Token", player.token}}, code.dump(), json)).empty();
    }
    Json cash{{"name", "CashOutData"},  // cash-out
              {"UserId", player.userId},
              {"CashOutType", 0},
              {"Email", "b@example.com"},
              {"AdsCount", 0},
              {"GameId", nullptr},
              {"Amount", 100},
              {"RequestId", "b" + std::to_string(connection) + "-" + std::to_string(i)}};
    return CodeOf(client.Post("/corvane/glimra", {{"Token", player.token}}, cash.dump(), json)) == "1005";
}

}  // namespace

static void BM_ServiceMixedLoadAgainstHelloWorld(benchmark::State& state) {
    auto folder = std::filesystem::temp_directory_path() / "corvane-bench";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Corvane::ServerConfig config;
    config.listen = {"127.0.0.1", 0};
    config.adminListen = {"127.0.0.1", 0};
    config.db = "sqlite:" + (folder / "bench.db").string();
    config.logLevel = "error";
    config.dbConnections = 8;
    config.service.signingKey = kKey;
    config.http.threads = 2 * kConnections;
    config.http.requestCodesPerMinute = config.http.signInsPerMinute = 1e9;
    config.http.requestCodeBurst = config.http.signInBurst = 1e9;
    auto host = Corvane::ServiceHost::Start(config);
    if (!host) {
        state.SkipWithError(host.error.c_str());
        return;
    }
    httplib::Server hello;
    hello.set_tcp_nodelay(true);
    hello.set_keep_alive_max_count(100);
    hello.new_task_queue = [] { return new httplib::ThreadPool(2 * kConnections); };
    hello.Post("/hello",
               [](const httplib::Request&, httplib::Response& res) { res.set_content("{}", "text/plain"); });
    // Bound as the service's listeners are, with the same room for connections waiting to be accepted.
    int helloPort = Corvane::BindListener(hello, "127.0.0.1", 0).value();
    std::thread helloThread([&] { hello.listen_after_bind(); });

    LoadFigures service, fresh, baseline;
    for (auto _ : state) {
        std::vector<Player> players(kConnections);
        auto mixed = [&](httplib::Client& client, int c, int i) {
            return MixedRequest(client, c, i, players[c]);
        };
        service = Load((*host)->ApiPort(), true, mixed);
        fresh = Load((*host)->ApiPort(), false, mixed);
        baseline = Load(helloPort, true, [](httplib::Client& client, int, int) {
            auto res = client.Post("/hello", "{}", "text/plain");
            return res && res->status == 200;
        });
    }
    state.counters["service_rps"] = service.requestsPerSecond;
    state.counters["service_p99_ms"] = service.p99Milliseconds;
    state.counters["hello_rps"] = baseline.requestsPerSecond;
    state.counters["hello_p99_ms"] = baseline.p99Milliseconds;
    state.counters["service_failures"] = service.failures;
    state.counters["hello_failures"] = baseline.failures;
    state.counters["fresh_connections_rps"] = fresh.requestsPerSecond;
    state.counters["fresh_connections_p99_ms"] = fresh.p99Milliseconds;
    state.counters["fresh_connections_failures"] = fresh.failures;
    const char* kinds[] = {"sign_in", "upload", "request_code", "cash_out"};
    for (int k = 0; k < 4; ++k) state.counters[std::string(kinds[k]) + "_p99_ms"] = service.kindP99[k];
    state.counters["ratio"] = service.requestsPerSecond / std::max(1.0, baseline.requestsPerSecond);
    state.counters["service_per_cpu_s"] = service.requestsPerCpuSecond;
    state.counters["hello_per_cpu_s"] = baseline.requestsPerCpuSecond;
    state.counters["ratio_per_core"] =
        service.requestsPerCpuSecond / std::max(1.0, baseline.requestsPerCpuSecond);
    hello.stop();
    helloThread.join();
    (*host)->Drain();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ServiceMixedLoadAgainstHelloWorld)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The best few scores of a period, as the leaderboard and the raffle ask for them on every request,
// among a hundred thousand players.
static void BM_ServiceTopScoresOfManyPlayers(benchmark::State& state) {
    auto folder = std::filesystem::temp_directory_path() / "corvane-bench-scores";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::string path = (folder / "scores.db").string();
    auto store = Corvane::OpenStore("sqlite:" + path, 1);
    auto seed = Corvane::SqliteConnection::Open(path);
    if (!store || !seed) {
        state.SkipWithError("cannot open the store");
        return;
    }
    constexpr int64_t kPeriod = 1000;
    auto seeded = [&]() -> Engine::Result<> {
        Corvane::SqlConnection& c = **seed;
        TRY(c.Begin(Corvane::TransactionKind::Write));
        TRY(
            c.Exec("INSERT INTO users (user_id, version, coin, dollar, ads, user_name, avatar, game_data, "
                   "created_at, updated_at) WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n "
                   "WHERE x < 100000) SELECT 'p' || x, 1, 0, 0, 0, '', '', '', 0, 0 FROM n"));
        TRY(c.Exec(
            "INSERT INTO scores (period_end, user_id, score) SELECT ?1, user_id, rowid * 7919 % 100003 "
            "FROM users",
            {kPeriod}));
        return c.Commit();
    }();
    if (!seeded) {
        state.SkipWithError(seeded.error.c_str());
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize((*store)->TopScores(kPeriod, 4));
    store->reset();
    seed->reset();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ServiceTopScoresOfManyPlayers)->Unit(benchmark::kMicrosecond);
