#pragma once
// Resources: loading of content by resource path from the content overlay and the data folder
// (App::ContentOverlay(), App::DataPath()). The cache is a system of the running world, which also
// knows the path of each cached resource (ResourcePathOf). A path has no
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
    // Candidate files of `path` with the given extensions, first existing one or "". The open content
    // bundles (engine/assets/BundleLoader.h) are searched first, then App::ContentOverlay, then the data
    // folder.
    static std::string FindFile(const std::string& path, const std::vector<std::string>& extensions);
    static void Unload(const std::string& path);
    static void Clear();

private:
    using Key = std::pair<std::type_index, std::string>;
    // The cached resource of `key`, or null.
    static std::shared_ptr<void> Cached(const Key& key);
    // Keeps `loaded` in the cache under `key`, knowing its path.
    static void Keep(const Key& key, std::shared_ptr<void> loaded);
};

template <class T>
std::shared_ptr<T> Resources::Load(const std::string& path) {
    Key key{std::type_index(typeid(T)), path};
    if (std::shared_ptr<void> cached = Cached(key)) return std::static_pointer_cast<T>(cached);
    std::shared_ptr<T> loaded = T::ReadResource(path);
    if (!loaded) return nullptr;
    Keep(key, loaded);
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
