#include "engine/assets/BundleLoader.h"

#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/io/Files.h"
#include "engine/io/JsonText.h"
#include "engine/net/Http.h"
#include "engine/net/HttpRequest.h"

namespace Engine {

namespace {
constexpr std::string_view kFileScheme = "file://";
constexpr const char* kCacheFolder = "bundles";

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

enum class Scheme { File, Http, Unsupported };

Scheme SchemeOf(std::string_view url) {
    if (StartsWith(url, kFileScheme)) return Scheme::File;
    if (StartsWith(url, "http://") || StartsWith(url, "https://")) return Scheme::Http;
    return Scheme::Unsupported;
}

// The bytes of a file:// address (an absolute local path, no host part).
Result<std::string> ReadFileAddress(std::string_view url, const BundleLimits& limits) {
    std::string path(url.substr(kFileScheme.size()));
    if (path.empty() || path.front() != '/') return Fail("a file address must hold an absolute path");
    if (!Files::Exists(path) || Files::IsDirectory(path)) return Fail("no bundle file at " + path);
    std::error_code error;
    auto size = std::filesystem::file_size(path, error);
    if (error || int64_t(size) > limits.maxTotalBytes + limits.maxManifestBytes)
        return Fail("the bundle file at " + path + " cannot be read or is larger than the limit");
    return Files::ReadText(path);
}

// The resource path an entry answers: its path without the extension of its file name.
std::string ResourcePathOf(const std::string& entry) {
    size_t slash = entry.rfind('/');
    size_t dot = entry.rfind('.');
    return dot == std::string::npos || (slash != std::string::npos && dot < slash) ? entry
                                                                                   : entry.substr(0, dot);
}

// Drops what the resource cache holds under the bundle's paths: opening shadows them, closing ends them.
void ForgetResources(const OpenBundle& bundle) {
    if (!World::Current()) return;
    for (const std::string& path : bundle.resources) Resources::Unload(path);
}

// A scene of an open bundle, built like a scene file of the data folder.
void BuildBundleScene(const std::string& name, Scene& scene) {
    BundleLoader* loader = World::Find<BundleLoader>();
    const OpenBundle* owner = loader ? loader->SceneOwner(name) : nullptr;
    if (!owner) return Log::Error("scene \"" + name + "\" belongs to a content bundle that is not open");
    std::string where = "scene " + name + " of bundle " + owner->name;
    Result<std::string> text = Files::ReadText(Files::Join(owner->folder, BundleScenePath(name)));
    if (!text) return Log::Error(where + ": " + text.error);
    Result<Json> doc = ParseJson(*text);
    if (!doc) return Log::Error(where + " is not valid JSON: " + doc.error);
    auto roots = doc->is_object() ? doc->find("roots") : doc->end();
    if (roots == doc->end() || !roots->is_array())
        return Log::Error(where + " is not a JSON object with a \"roots\" list");
    for (const Json& root : *roots) InstantiateEntry(root, scene, where);
}
}  // namespace

BundleLoader::BundleLoader()
    : BundleLoader(BundleCache(Files::Join(App::PersistentDataPath(), kCacheFolder))) {}

BundleLoader::BundleLoader(BundleCache cache) : cache_(std::move(cache)) {}

BundleLoader::~BundleLoader() {
    std::error_code error;
    for (const OpenBundle& open : open_) std::filesystem::remove_all(open.folder, error);
}

std::shared_ptr<BundleLoad> BundleLoader::Load(BundleAddress address, float timeoutSeconds) {
    auto load = std::make_shared<BundleLoad>();
    load->address_ = std::move(address);
    load->timeoutSeconds_ = timeoutSeconds;
    loads_.push_back(load);
    return load;
}

void BundleLoader::Run() {
    // A callback may start another load; it runs from the next frame on.
    std::vector<std::shared_ptr<BundleLoad>> running = loads_;
    for (const auto& load : running) Advance(*load);
    std::erase_if(loads_, [](const auto& load) { return load->IsDone(); });
}

const Result<>& BundleLoader::Complete(BundleLoad& load, float maxSeconds) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration<float>(maxSeconds);
    while (!load.IsDone()) {
        Http::Poll();
        Advance(load);
        if (load.IsDone()) break;
        if (Clock::now() >= deadline) {
            load.request_.reset();  // cancels the transfer
            Finish(load, Fail("the bundle did not arrive within " + std::to_string(maxSeconds) + " seconds"));
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::erase_if(loads_, [](const auto& running) { return running->IsDone(); });
    return load.Outcome();
}

void BundleLoader::Advance(BundleLoad& load) {
    if (load.stage_ == BundleLoad::Stage::Start) Start(load);
    if (load.stage_ == BundleLoad::Stage::Downloading) Receive(load);
    if (load.stage_ != BundleLoad::Stage::Done && load.onProgress_) load.onProgress_(load.progress_);
}

void BundleLoader::Start(BundleLoad& load) {
    const BundleAddress& address = load.address_;
    if (!IsBundleVersion(address.version))
        return Finish(load,
                      Fail("bundle version \"" + address.version.substr(0, 40) + "\" is not 32 hex digits"));
    Scheme scheme = SchemeOf(address.url);
    if (scheme == Scheme::Unsupported)
        return Finish(load, Fail("bundle address \"" + address.url.substr(0, 80) +
                                 "\" is not a file, http or https address"));
    if (cache_.Has(address.version)) {
        if (Result<ContentBundle> cached = cache_.Open(address.version)) {
            load.fromCache_ = true;
            return Finish(load, Open(*cached));
        }
    }
    if (scheme == Scheme::File) {
        Result<std::string> bytes = ReadFileAddress(address.url, cache_.Limits());
        if (!bytes) return Finish(load, Fail(bytes.error));
        return Finish(load, Admit(load, *bytes));
    }
    load.request_ = HttpRequest::Get(address.url, {}, load.timeoutSeconds_);
    load.stage_ = BundleLoad::Stage::Downloading;
}

void BundleLoader::Receive(BundleLoad& load) {
    HttpRequest& request = *load.request_;
    load.progress_ = request.Progress();
    if (!request.IsDone()) return;
    if (!request.Succeeded()) {
        Result<> failed = Fail("the bundle download from " + request.Url() + " failed: " + request.Error());
        load.request_.reset();
        return Finish(load, failed);
    }
    Result<> admitted = Admit(load, request.Body());
    load.request_.reset();
    Finish(load, admitted);
}

Result<> BundleLoader::Admit(BundleLoad& load, const std::string& bytes) {
    const std::string& version = load.address_.version;
    std::string temporary = TRY(cache_.TemporaryFor(version));
    TRY(Files::WriteAtomically(temporary, bytes, Files::Sync::Later));
    ContentBundle bundle = TRY(cache_.Admit(temporary, version));
    if (int pruned = cache_.Prune(bundle.Name(), version); pruned > 0)
        Log::Info("pruned " + std::to_string(pruned) + " old file(s) of bundle " + bundle.Name());
    return Open(bundle);
}

Result<> BundleLoader::Open(const ContentBundle& bundle) {
    Unload(bundle.Name());
    if (open_.empty()) cache_.ClearUnpacked();  // what a run that ended abruptly left unpacked
    OpenBundle open{
        bundle.Name(), bundle.Version(), bundle.Manifest().scenes, cache_.UnpackFolder(bundle.Version()), {}};
    for (const BundleEntry& entry : bundle.Manifest().entries)
        open.resources.push_back(ResourcePathOf(entry.path));
    if (Result<> unpacked = bundle.Unpack(open.folder); !unpacked) {
        std::error_code error;
        std::filesystem::remove_all(open.folder, error);
        return unpacked;
    }
    for (const std::string& scene : open.scenes)
        Scenes::Register(scene, [scene](Scene& target) { BuildBundleScene(scene, target); });
    ForgetResources(open);
    open_.push_back(std::move(open));
    return Ok();
}

void BundleLoader::Finish(BundleLoad& load, Result<> outcome) {
    load.stage_ = BundleLoad::Stage::Done;
    load.progress_ = 1.0f;
    load.done_ = true;
    if (outcome)
        Log::Info("bundle " + load.address_.version +
                  (load.fromCache_ ? " opened from the cache" : " loaded"));
    else
        Log::Error("bundle " + load.address_.version + " could not be loaded: " + outcome.error);
    load.outcome_ = std::move(outcome);
    for (const auto& running : loads_)
        if (running.get() == &load) last_ = running;
    if (auto finish = std::move(load.onFinish_)) finish(load.outcome_);
}

const OpenBundle* BundleLoader::FindOpen(const std::string& name) const {
    for (const OpenBundle& open : open_)
        if (open.name == name) return &open;
    return nullptr;
}

void BundleLoader::Unload(const std::string& name) {
    auto it =
        std::find_if(open_.begin(), open_.end(), [&](const OpenBundle& open) { return open.name == name; });
    if (it == open_.end()) return;
    std::error_code error;
    std::filesystem::remove_all(it->folder, error);
    OpenBundle closed = std::move(*it);
    open_.erase(it);
    ForgetResources(closed);
}

void BundleLoader::UnloadAll() {
    while (!open_.empty()) Unload(open_.back().name);
}

std::string BundleLoader::FindFile(const std::string& path,
                                   const std::vector<std::string>& extensions) const {
    for (auto open = open_.rbegin(); open != open_.rend(); ++open) {
        std::string base = Files::Join(open->folder, path);
        for (const std::string& ext : extensions) {
            std::string candidate = base + ext;
            if (Files::Exists(candidate) && !Files::IsDirectory(candidate)) return candidate;
        }
    }
    return {};
}

const OpenBundle* BundleLoader::SceneOwner(const std::string& scene) const {
    for (auto open = open_.rbegin(); open != open_.rend(); ++open)
        if (std::find(open->scenes.begin(), open->scenes.end(), scene) != open->scenes.end()) return &*open;
    return nullptr;
}

}  // namespace Engine
