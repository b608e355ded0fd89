// Table load against a bare AES decrypt of the same bytes, on the table file this build ships.
// Each case reports x_bare_decrypt: its time per load over the time of the decrypt alone, and
// allocations_per_load: heap allocations made by one load.
//   TableParse          Base64, decrypt, split and every record built; no file touched
//   TableLoadExisting   a later start: the same plus reading every record file
//   TableLoadFirstStart a first start: the same plus writing every record file (one flush)
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "CountingAllocator.h"
#include "data/GameData.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/crypto/Crypto.h"
#include "engine/io/Files.h"
#include "engine/tables/TableFile.h"
#include "framework/Utility.h"

namespace {

using Clock = std::chrono::steady_clock;

struct ShippedTable {
    std::string key;
    std::string fileText;
    std::string cipher;
    std::string folder;

    ShippedTable() {
        Engine::Log::SetEchoToStderr(false);
        const std::string build = TORVI_BUILD_DIR;
        if (!Engine::Settings::Load(build + "/config/settings.json", "") ||
            !Engine::Files::ReadText(build + "/data/GameData/TableData/gamedata", fileText) ||
            !Engine::Crypto::Base64Decode(fileText, cipher)) {
            std::fputs("TableLoadBench: build the content first (config and table file in the build)\n",
                       stderr);
            std::abort();
        }
        key = TorviGame::Utility::DataKey();
        char pattern[] = "/tmp/torvi-table-bench-XXXXXX";
        folder = mkdtemp(pattern);
        Engine::App::SetPersistentDataPath(folder);
    }
    ~ShippedTable() { std::filesystem::remove_all(folder); }

    double BareDecryptSeconds() const {
        constexpr int kRepeats = 200;
        std::string plain;
        auto start = Clock::now();
        for (int i = 0; i < kRepeats; ++i) (void)Engine::Crypto::AesEcbDecrypt(key, cipher, plain);
        return std::chrono::duration<double>(Clock::now() - start).count() / kRepeats;
    }
};

ShippedTable& Table() {
    static ShippedTable table;
    return table;
}

// Times `load` per iteration (without what `prepare` does) and reports the ratio to a bare decrypt.
template <class Prepare, class Load>
void RunAgainstDecrypt(benchmark::State& state, Prepare prepare, Load load) {
    ShippedTable& table = Table();
    const double bare = table.BareDecryptSeconds();
    double spent = 0;
    uint64_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        prepare(table);
        state.ResumeTiming();
        const uint64_t allocationsBefore = Bench::AllocationCount();
        auto start = Clock::now();
        if (!load(table)) state.SkipWithError("the table file does not load");
        spent += std::chrono::duration<double>(Clock::now() - start).count();
        allocations += Bench::AllocationCount() - allocationsBefore;
    }
    state.counters["bare_decrypt_us"] = bare * 1e6;
    state.counters["x_bare_decrypt"] = spent / double(state.iterations()) / bare;
    state.counters["allocations_per_load"] = double(allocations) / double(state.iterations());
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(table.fileText.size()));
}

void BM_ShippedTableBareDecrypt(benchmark::State& state) {
    ShippedTable& table = Table();
    std::string plain;
    for (auto _ : state)
        benchmark::DoNotOptimize(Engine::Crypto::AesEcbDecrypt(table.key, table.cipher, plain));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(table.cipher.size()));
}
BENCHMARK(BM_ShippedTableBareDecrypt)->Unit(benchmark::kMicrosecond);

// Into an empty store, as at start; emptying it again is not timed.
void BM_TableParse(benchmark::State& state) {
    auto data = std::make_unique<TorviGame::GameData>();
    RunAgainstDecrypt(
        state, [&data](ShippedTable&) { data = std::make_unique<TorviGame::GameData>(); },
        [&data](ShippedTable& table) {
            Engine::Result<std::string> plain = Engine::TableFile::Decode(table.key, table.fileText);
            return plain && data->ReadTables(*plain);
        });
}
BENCHMARK(BM_TableParse)->Unit(benchmark::kMicrosecond);

// A later start: every record file is there; the load runs into an empty store, as at start
// (emptying the previous one is not timed).
void BM_TableLoadExisting(benchmark::State& state) {
    auto data = std::make_unique<TorviGame::GameData>();
    if (!data->InitFromTableFile(Table().fileText)) std::abort();
    RunAgainstDecrypt(
        state, [&data](ShippedTable&) { data = std::make_unique<TorviGame::GameData>(); },
        [&data](ShippedTable& table) { return bool(data->InitFromTableFile(table.fileText)); });
}
BENCHMARK(BM_TableLoadExisting)->Unit(benchmark::kMicrosecond);

void BM_TableLoadFirstStart(benchmark::State& state) {
    TorviGame::GameData data;
    RunAgainstDecrypt(
        state, [](ShippedTable& table) { std::filesystem::remove_all(table.folder + "/json"); },
        [&data](ShippedTable& table) { return bool(data.InitFromTableFile(table.fileText)); });
}
BENCHMARK(BM_TableLoadFirstStart)->Unit(benchmark::kMillisecond);

}  // namespace
