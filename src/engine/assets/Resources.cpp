#include "engine/assets/Resources.h"

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/io/Files.h"

namespace Engine {

namespace {
// The loaded resources of one world; they are forgotten with it.
struct ResourceCache : WorldSystem {
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> entries;
    ~ResourceCache() override {
        for (auto& [key, value] : entries) ForgetResourcePath(value.get());
    }
};
}  // namespace

std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>>& Resources::Cache() {
    return World::Running().Need<ResourceCache>().entries;
}

std::string& Resources::Overlay() {
    static std::string overlay;
    return overlay;
}

void Resources::SetContentOverlay(std::string folder) {
    Overlay() = std::move(folder);
}
const std::string& Resources::ContentOverlay() {
    return Overlay();
}

std::string Resources::FindFile(const std::string& path, const std::vector<std::string>& extensions) {
    if (path.empty() || path.find("..") != std::string::npos || path[0] == '/') return {};  // stays inside
    for (const std::string& folder : {Overlay(), App::DataPath()}) {
        if (folder.empty()) continue;
        std::string base = Files::Join(folder, path);
        for (const auto& ext : extensions) {
            std::string candidate = base + ext;
            if (Files::Exists(candidate) && !Files::IsDirectory(candidate)) return candidate;
        }
    }
    return {};
}

void Resources::Unload(const std::string& path) {
    auto& cache = Cache();
    for (auto it = cache.begin(); it != cache.end();)
        if (it->first.second == path) {
            ForgetResourcePath(it->second.get());
            it = cache.erase(it);
        } else {
            ++it;
        }
}

void Resources::Clear() {
    for (auto& [key, value] : Cache()) ForgetResourcePath(value.get());
    Cache().clear();
}

std::shared_ptr<TextAsset> TextAsset::ReadResource(const std::string& path) {
    std::string file = Resources::FindFile(path, {"", ".txt", ".json", ".bytes"});
    if (file.empty()) {
        Log::Error("text resource \"" + path + "\" not found in the data folder");
        return nullptr;
    }
    std::string text;
    if (Result<> r = Files::ReadText(file, text); !r) {
        Log::Error("text resource \"" + path + "\" could not be read: " + r.error);
        return nullptr;
    }
    return std::make_shared<TextAsset>(std::move(text));
}

}  // namespace Engine
