#pragma once
// Resources: loading of content by resource path from the data folder (App::DataPath()). A path has no
// extension ("View/HomeView", "GameData/TableData/gamedata"); each resource type knows which files
// it reads. Loaded resources are cached by type and path until Unload/Clear or the end of the world
// (the runtime), so a second Load is free and returns the same object. A missing resource is a logged error
// and a null result.
//
// A resource type provides: static std::shared_ptr<T> LoadResource(const std::string& path), which
// calls Resources::Load<T>(path) for caching, and static std::shared_ptr<T> ReadResource(path) which
// really reads the file (nullptr with a logged error when it cannot).
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/assets/FieldCodec.h"

namespace Engine {

class Resources {
public:
    template <class T>
    static std::shared_ptr<T> Load(const std::string& path);
    // Candidate files of `path` with the given extensions, first existing one or "".
    static std::string FindFile(const std::string& path, const std::vector<std::string>& extensions);
    // A folder searched before the data folder (fixture content of tests: tables, templates); "" for
    // none. Files found there shadow the data folder's for every resource loaded afterwards.
    static void SetContentOverlay(std::string folder);
    static const std::string& ContentOverlay();
    static void Unload(const std::string& path);
    static void Clear();

private:
    static std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>>& Cache();
    static std::string& Overlay();
};

template <class T>
std::shared_ptr<T> Resources::Load(const std::string& path) {
    auto key = std::make_pair(std::type_index(typeid(T)), path);
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) return std::static_pointer_cast<T>(it->second);
    std::shared_ptr<T> loaded = T::ReadResource(path);
    if (!loaded) return nullptr;
    RememberResourcePath(loaded.get(), path);
    cache[key] = loaded;
    return loaded;
}

// Raw text of a file: "<path>", "<path>.txt", "<path>.json" or "<path>.bytes".
class TextAsset {
public:
    explicit TextAsset(std::string text) : text_(std::move(text)) {}
    const std::string& Text() const { return text_; }
    static std::shared_ptr<TextAsset> LoadResource(const std::string& path) {
        return Resources::Load<TextAsset>(path);
    }
    static std::shared_ptr<TextAsset> ReadResource(const std::string& path);

private:
    std::string text_;
};

}  // namespace Engine
