/*
 * Runs the catalog's recipes, hands the encoded bytes to an AssetWriter and finishes with the JSON
 * manifests and the app icons. Generate gives ParallelFor one index range, sounds before sprites;
 * a worker makes the asset, notes its size or length in the slot of the same index and puts the
 * file. SpriteManifest and SoundManifest read those slots, so they can run only after the workers
 * have joined. Once the output folder exists, a failed file does not end the run: failures gather
 * in the writer and in one atomic flag, which together decide the report's ok.
 */
#include "Generator.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <utility>

#include <nlohmann/json.hpp>

#include "AppIcon.h"
#include "AssetWriter.h"
#include "Catalog.h"
#include "WavFile.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/render/ImageCodec.h"

namespace TorviAssets {

namespace {

using Json = nlohmann::ordered_json;

// The path is relative to the sprites folder: the manifest stores it as it is, and Generate puts
// "sprites/" in front when it writes the file.
std::string SpriteFile(const SpriteRecipe& r) {
    return r.collection + "/" + r.name + ".png";
}

// The result is used as a key into the object SoundManifest builds, so the spelling must match the
// lists created there.
const char* UseName(SoundUse use) {
    switch (use) {
        case SoundUse::Tone:
            return "tones";
        case SoundUse::Effect:
            return "effects";
        case SoundUse::Music:
            return "music";
    }
    return "";
}

// Runs job(i) for i in [0, count) on `workers` threads.
template <class Job>
void ParallelFor(size_t count, int workers, const Job& job) {
    // next++ hands out each index once, whichever thread asks, so a slow job holds up only its own
    // thread. The calling thread works as well, which is why the loop starts at 1: workers = 4
    // starts three threads, and 1 starts none. The joins must come before the return, because the
    // threads use next and work by reference and the caller reads their results.
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < count; i = next++) job(i);
    };
    std::vector<std::thread> threads;
    for (int t = 1; t < workers; ++t) threads.emplace_back(work);
    work();
    for (std::thread& t : threads) t.join();
}

// A positive request is taken without a cap. hardware_concurrency may return 0 when the count is
// unknown, and the clamp turns that into 1.
int WorkerCount(int asked) {
    if (asked > 0) return asked;
    int cores = int(std::thread::hardware_concurrency());
    return std::clamp(cores, 1, 8);
}

struct SpriteInfo {
    int width = 0, height = 0;
    glm::vec4 border{0.0f};
};

Json SpriteManifest(const std::string& collection, const std::vector<SpriteRecipe>& recipes,
                    const std::vector<SpriteInfo>& infos) {
    // Starts as an array rather than null, so a collection without sprites is written as [].
    // Recipes and infos are matched by index and must have the same length.
    Json sprites = Json::array();
    for (size_t i = 0; i < recipes.size(); ++i) {
        if (recipes[i].collection != collection) continue;
        Json entry = {{"name", recipes[i].name},
                      {"file", SpriteFile(recipes[i])},
                      {"resource", "sprites/" + collection + "/" + recipes[i].name},
                      {"size", {infos[i].width, infos[i].height}}};
        const glm::vec4& b = infos[i].border;
        // The key is left out for a picture without a border, so its absence means zero on all
        // four sides.
        if (b != glm::vec4(0.0f)) entry["border"] = {int(b.x), int(b.y), int(b.z), int(b.w)};
        sprites.push_back(std::move(entry));
    }
    return {{"collection", collection}, {"sprites", std::move(sprites)}};
}

struct SoundInfo {
    size_t samples = 0;
    bool loops = false;
};

Json SoundManifest(const std::vector<SoundRecipe>& recipes, const std::vector<SoundInfo>& made) {
    // The three lists exist from the start, so a use without sounds still appears as an empty
    // list.
    Json manifest = {{"sampleRate", kSampleRate},
                     {"tones", Json::array()},
                     {"effects", Json::array()},
                     {"music", Json::array()}};
    for (size_t i = 0; i < recipes.size(); ++i) {
        // The length is rounded to whole milliseconds: 1.23456 s becomes 1234.56, then 1235, then
        // 1.235.
        Json entry = {{"name", recipes[i].name},
                      {"file", recipes[i].name + ".wav"},
                      {"resource", "sounds/" + recipes[i].name},
                      {"seconds", std::round(double(made[i].samples) / kSampleRate * 1000.0) / 1000.0},
                      {"loop", made[i].loops}};
        manifest[UseName(recipes[i].use)].push_back(std::move(entry));
    }
    return manifest;
}

// Each reason once, in the order first met, with how many files it stopped: one cause (a full disk,
// a read-only folder) must not bury itself under hundreds of copies.
void LogDistinct(const std::vector<std::string>& errors) {
    // The errors A, B, A give two log lines: A with "(2 files)", then B without a count.
    std::vector<std::pair<std::string, int>> distinct;
    for (const std::string& error : errors) {
        auto same =
            std::find_if(distinct.begin(), distinct.end(), [&](const auto& d) { return d.first == error; });
        if (same == distinct.end())
            distinct.emplace_back(error, 1);
        else
            ++same->second;
    }
    for (const auto& [error, count] : distinct)
        Engine::Log::Error("torvi-assets: " + error +
                           (count > 1 ? " (" + std::to_string(count) + " files)" : std::string()));
}

}  // namespace

GeneratorReport Generate(const GeneratorOptions& options) {
    GeneratorReport report;
    // Checked once up front: an output folder that cannot be made would otherwise fail every file.
    if (Engine::Result<> folder = Engine::Files::CreateDirectories(options.outDir); !folder) {
        Engine::Log::Error("torvi-assets: cannot make the output folder: " + folder.error);
        report.ok = false;
        return report;
    }
    AssetWriter writer(options.outDir);
    const int workers = WorkerCount(options.workers);
    const std::vector<SpriteRecipe> sprites = SpriteRecipes();
    const std::vector<SoundRecipe> sounds = SoundRecipes();

    // Sized before the workers start and not resized while they run: each job writes only its own
    // element, so no lock is needed here.
    std::vector<SpriteInfo> infos(sprites.size());
    std::vector<SoundInfo> made(sounds.size());
    std::atomic<bool> encoded{true};
    // Sounds first: the music loop is the longest single job, so it starts early.
    ParallelFor(sounds.size() + sprites.size(), workers, [&](size_t i) {
        if (i < sounds.size()) {
            Sound sound = sounds[i].synthesize();
            made[i] = {sound.samples.size(), sound.loops};
            writer.Put("sounds/" + sounds[i].name + ".wav", EncodeWav(sound));
            return;
        }
        // Sprite indices follow the sounds: with 40 sounds, i = 43 is sprite 3.
        size_t s = i - sounds.size();
        Picture picture = sprites[s].paint();
        infos[s] = {picture.width, picture.height, picture.border};
        std::string png =
            Engine::ImageCodec::EncodePng(picture.width, picture.height, 4, picture.rgba.data());
        if (png.empty()) {
            encoded = false;
            return;
        }
        writer.Put("sprites/" + SpriteFile(sprites[s]), png);
    });

    // The collection list drives this loop, so a recipe whose collection is not in
    // SpriteCollections() gets its picture file but no manifest entry.
    for (const std::string& collection : SpriteCollections())
        writer.Put("sprites/" + collection + ".json",
                   SpriteManifest(collection, sprites, infos).dump(2) + "\n");
    writer.Put("sounds/sounds.json", SoundManifest(sounds, made).dump(2) + "\n");
    if (!WriteAppIcons(writer)) encoded = false;

    report.sprites = int(sprites.size());
    report.sounds = int(sounds.size());
    report.written = writer.Written();
    report.unchanged = writer.Unchanged();
    LogDistinct(writer.Errors());
    if (!encoded) Engine::Log::Error("torvi-assets: a picture could not be encoded as PNG");
    report.ok = encoded && writer.Errors().empty();
    return report;
}

}  // namespace TorviAssets
