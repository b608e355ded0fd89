#pragma once
// BundleLoader: the world's content bundles — fetching them by address into the bundle cache
// (engine/assets/BundleCache.h), opening them and closing them again. A world system that runs in the
// Input phase, after the HTTP client has been polled:
//
//   auto load = World::Running().Need<BundleLoader>(SystemPhase::Input).Load({url, version});
//   co_await *load;                     // in a routine
//   if (load->Outcome()) Scenes::Load("GameScene");
//
// A load first looks in the cache under its version; a cached bundle opens without touching the
// network. A damaged cached file is logged, removed and fetched again. Otherwise the bundle is read
// from its address (file://, http:// or https:// only; http through the engine's HttpRequest with its
// size cap, same-scheme redirects and a time-out) into a temporary file, checked as the asked version
// and renamed into the cache; other versions of the same bundle are then pruned.
//
// Every load reports its progress each frame while it runs (Progress, OnProgress) and finishes
// exactly once (OnFinish) with its outcome; the finish never comes from inside Load itself.
//
// An opened bundle is unpacked into its own folder (named by version) and takes part in lookups:
// Resources searches the open bundles before the data folder, and the bundle's scenes can be loaded
// by name. Unload takes it out of both.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/BundleCache.h"
#include "engine/core/WorldSystem.h"
#include "engine/io/Result.h"

namespace Engine {

class HttpRequest;

struct BundleAddress {
    std::string url;      // file:///..., http://..., https://...
    std::string version;  // 32 hex digits; also the cache key
};

class BundleLoad {
public:
    const BundleAddress& Address() const { return address_; }
    bool IsDone() const { return done_; }
    // 0 to 1: the download's progress while it runs, 1 once done.
    float Progress() const { return progress_; }
    // The outcome once done: Ok, or why the bundle could not be had.
    const Result<>& Outcome() const { return outcome_; }
    // Whether the bundle came from the cache without a download.
    bool FromCache() const { return fromCache_; }
    // Called each frame while the load runs, with its progress.
    void OnProgress(std::function<void(float)> callback) { onProgress_ = std::move(callback); }
    // Called once, when the load finishes.
    void OnFinish(std::function<void(const Result<>&)> callback) { onFinish_ = std::move(callback); }

private:
    friend class BundleLoader;
    enum class Stage { Start, Downloading, Done };
    BundleAddress address_;
    float timeoutSeconds_ = 0;
    Stage stage_ = Stage::Start;
    bool done_ = false;
    bool fromCache_ = false;
    float progress_ = 0;
    Result<> outcome_ = Fail("not finished");
    std::unique_ptr<HttpRequest> request_;
    std::function<void(float)> onProgress_;
    std::function<void(const Result<>&)> onFinish_;
};

struct OpenBundle {
    std::string name;
    std::string version;
    std::vector<std::string> scenes;
    std::string folder;                  // where its files are unpacked
    std::vector<std::string> resources;  // resource paths its files answer ("View/Panel" for View/Panel.json)
};

class BundleLoader : public WorldSystem {
public:
    // Time-out of a download when the caller gives none, in seconds.
    static constexpr float kDefaultTimeoutSeconds = 60.0f;

    // A cache in <persistent data>/bundles.
    BundleLoader();
    explicit BundleLoader(BundleCache cache);
    ~BundleLoader() override;

    // Starts loading a bundle; it advances in Run (each frame) and finishes there.
    std::shared_ptr<BundleLoad> Load(BundleAddress address, float timeoutSeconds = kDefaultTimeoutSeconds);
    // Carries `load` to its finish right here, polling the HTTP client, for a caller that cannot wait
    // for frames. Bounded: after `maxSeconds` of real time the download is abandoned and the load
    // finishes as failed. Progress callbacks still come, once per round.
    const Result<>& Complete(BundleLoad& load, float maxSeconds);
    // Whether `version` is in the cache (a download would not be needed).
    bool IsCached(const std::string& version) const { return cache_.Has(version); }
    const BundleCache& Cache() const { return cache_; }

    const std::vector<OpenBundle>& Opened() const { return open_; }
    const OpenBundle* FindOpen(const std::string& name) const;
    // Closes a bundle: its files and scenes are no longer found, and the resources loaded from it are
    // dropped from the resource cache.
    void Unload(const std::string& name);
    void UnloadAll();

    // The first file of `path` with one of the extensions in an open bundle, newest first; "" if none.
    std::string FindFile(const std::string& path, const std::vector<std::string>& extensions) const;
    // The open bundle that holds scene `scene`, or nullptr.
    const OpenBundle* SceneOwner(const std::string& scene) const;

    // Loads still running, and the outcome of the last one to finish (for the driver).
    const std::vector<std::shared_ptr<BundleLoad>>& Running() const { return loads_; }
    const std::shared_ptr<BundleLoad>& LastFinished() const { return last_; }

    void Run() override;

private:
    void Advance(BundleLoad& load);
    void Start(BundleLoad& load);
    void Receive(BundleLoad& load);
    void Finish(BundleLoad& load, Result<> outcome);
    Result<> Admit(BundleLoad& load, const std::string& bytes);
    Result<> Open(const ContentBundle& bundle);

    BundleCache cache_;
    std::vector<std::shared_ptr<BundleLoad>> loads_;
    std::shared_ptr<BundleLoad> last_;
    std::vector<OpenBundle> open_;  // newest last
};

}  // namespace Engine
