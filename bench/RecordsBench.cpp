// Records: loading the table file, one profile setter, and the storage snapshot both ways.
// The table is generated here at the size the game ships (48 skins, 1000 levels, 500 budget rows),
// encrypted under a random key, and loaded into a temporary persistent folder.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "data/Profile.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Settings.h"
#include "engine/crypto/Crypto.h"
#include "framework/TorviEventManager.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string Rows(int count, const std::function<std::string(int)>& row) {
    std::string text;
    for (int i = 0; i < count; ++i) text += row(i) + "\n";
    return text;
}

std::string PlainTable() {
    auto n = [](int i) { return std::to_string(i); };
    const std::vector<std::string> sections = {
        Rows(48,
             [&](int i) {
                 return n(i) + "\tknife" + n(i) + "\t" + (i ? "0" : "1") + "\t" + n(i) + "\t" + n(i % 3) +
                        "\t500\t0\t#A0B0C0";
             }),
        Rows(9, [&](int i) { return n(i) + "\ttimer" + n(i) + "\t86400\t1"; }),
        "0\t[5000,10000,20000]\t20\t0123456789abcdef0123456789abcdef\tnull\t0.25\t[3,5]",
        Rows(6,
             [&](int i) {
                 return "product" + n(i) + "\tCoins\tcom.example.p" + n(i) + "\t0.99\t$0.99\t1\t0";
             }),
        Rows(7, [&](int i) { return n(i) + "\t0\t" + n(100 * (i + 1)); }),
        "0\t500\t0.5\t1000\t10\t3\t2",
        Rows(20,
             [&](int i) {
                 return "h" + n(i) + "\t" + n(i % 10) + "\t0\t1000\t0.5\t200\t0.1\t0.1\t0.2\t1\t1\thome" +
                        n(i);
             }),
        "0\t0\t10000\t10000",
        Rows(6, [&](int i) { return n(i) + "\t0\t100\t0.5\t0.1"; }),
        Rows(10, [&](int i) { return "n" + n(i) + "\t[]\t0\t0"; }),
        Rows(4, [&](int i) { return "r" + n(i) + "\tRaffle " + n(i) + "\t5\t100\traffle" + n(i) + "\t0"; }),
        Rows(12,
             [&](int i) {
                 return "s" + n(i) + "\t1\t0\t500\t0.5\t100\t0.1\t0.1\t0.2\t0.05\t3600\t1\t1\tscratch" + n(i);
             }),
        Rows(18, [&](int i) { return n(i) + "\t" + n(i % 4) + "\t100\t3"; }),
        "1\t\t\t\t\t0\t100\t0\t0\t3\t2\t[]\t0\t0\t0\t0\t0\t0\t0\t1",
        Rows(500, [&](int i) { return n(i) + "\t" + n(i) + "\t" + n(1000 * i) + "\t" + n(i) + ".5"; }),
        Rows(1000, [&](int i) { return n(i) + "\t0.5\t10\t8\t[3,5]\t[0,2]\t[60,120]\t[1.5,3]"; }),
    };
    std::string plain;
    for (size_t i = 0; i < sections.size(); ++i) plain += (i ? "\t`\t" : "") + sections[i];
    return plain;
}

// One table file and record folder in a temporary folder, shared by every benchmark of the run.
struct LoadedStore {
    std::string key = Engine::Crypto::RandomHex(16);
    std::string cipher;
    std::string fileText;
    std::string folder;
    LoadedStore() {
        Engine::Log::SetEchoToStderr(false);
        char pattern[] = "/tmp/torvi-records-bench-XXXXXX";
        folder = mkdtemp(pattern);
        Engine::App::SetPersistentDataPath(folder);
        (void)Engine::Settings::MergeText(R"({"tables":{"dataKey":")" + key + "\"}}");
        (void)Engine::Crypto::AesEcbEncrypt(key, PlainTable(), cipher);
        fileText = Engine::Crypto::Base64Encode(cipher);
    }
    ~LoadedStore() { std::filesystem::remove_all(folder); }
};

// A runtime for one benchmark, whose world holds the loaded store and the event bus.
struct StoreRun {
    Engine::Runtime runtime;
    TorviGame::TorviEventHandler<TorviGame::TorviEventType::CoinChanged> quietListener =
        [](const TorviGame::ValueChangedArgs<int32_t>&) {};

    explicit StoreRun(const LoadedStore& store) {
        if (!TorviGame::GameData::Instance()->InitFromTableFile(store.fileText)) std::abort();
        // Wallet setters announce their change; a listener keeps the bus from logging a warning each time.
        TorviGame::TorviEventManager::Instance()->AddListener(quietListener);
    }
};

LoadedStore& Store() {
    static LoadedStore store;
    return store;
}

double BareDecryptSeconds(const LoadedStore& store) {
    constexpr int kRepeats = 50;
    std::string plain;
    auto start = Clock::now();
    for (int i = 0; i < kRepeats; ++i) (void)Engine::Crypto::AesEcbDecrypt(store.key, store.cipher, plain);
    return std::chrono::duration<double>(Clock::now() - start).count() / kRepeats;
}

// A later start: Base64, decrypt, split, build every record and read its progress file.
void BM_TableLoad(benchmark::State& state) {
    LoadedStore& store = Store();
    StoreRun run(store);
    const double bareDecrypt = BareDecryptSeconds(store);
    double loading = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        benchmark::DoNotOptimize(TorviGame::GameData::Instance()->InitFromTableFile(store.fileText));
        loading += std::chrono::duration<double>(Clock::now() - start).count();
    }
    state.counters["bare_decrypt_us"] = bareDecrypt * 1e6;
    state.counters["x_bare_decrypt"] = loading / double(state.iterations()) / bareDecrypt;
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(store.fileText.size()));
}
BENCHMARK(BM_TableLoad)->Unit(benchmark::kMillisecond);

// The AES step alone, on the same cipher bytes.
void BM_TableBareDecrypt(benchmark::State& state) {
    LoadedStore& store = Store();
    std::string plain;
    for (auto _ : state)
        benchmark::DoNotOptimize(Engine::Crypto::AesEcbDecrypt(store.key, store.cipher, plain));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(store.cipher.size()));
}
BENCHMARK(BM_TableBareDecrypt)->Unit(benchmark::kMicrosecond);

// One coin change: save (atomic replace with flush) and the event.
void BM_ProfileSetCoin(benchmark::State& state) {
    StoreRun run(Store());
    Profile& profile = *TorviGame::GameData::Instance()->profileList[0];
    int32_t coins = 0;
    for (auto _ : state) profile.SetCoin(++coins);
}
BENCHMARK(BM_ProfileSetCoin)->Unit(benchmark::kMicrosecond);

void BM_SnapshotRead(benchmark::State& state) {
    StoreRun run(Store());
    for (auto _ : state) benchmark::DoNotOptimize(TorviGame::GameData::Instance()->ReadStorageJson());
}
BENCHMARK(BM_SnapshotRead)->Unit(benchmark::kMicrosecond);

// Applying a snapshot saves once per progress value: 48 skins x 2, 20 cards x 2, ... 19 profile values.
void BM_SnapshotWrite(benchmark::State& state) {
    StoreRun run(Store());
    const std::string snapshot = TorviGame::GameData::Instance()->ReadStorageJson();
    for (auto _ : state)
        benchmark::DoNotOptimize(TorviGame::GameData::Instance()->WriteStorageJson(snapshot));
}
BENCHMARK(BM_SnapshotWrite)->Unit(benchmark::kMillisecond);

}  // namespace
