/*
 * Turns the authored JSON of a sprite collection into loaded sprites and back. ReadValue fills
 * spriteList from a manifest and then from single resource paths, skipping pictures that cannot be
 * used. Init is a separate step that must follow, since it builds the name lookup from the
 * finished list. WriteValue stores the manifest's path instead of its pictures, plus the paths of
 * sprites that have one.
 */
#include "framework/SpriteCollection.h"

#include <nlohmann/json.hpp>

#include "engine/assets/FieldCodec.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/io/JsonText.h"
#include "engine/render/Texture.h"

namespace TorviGame {
namespace {

using Engine::Json;

// The slash is kept so that a file name can be appended directly: "sprites/knife" gives
// "sprites/", and a path without a slash gives "".
std::string FolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string WithoutExtension(const std::string& file) {
    size_t dot = file.rfind('.');
    size_t slash = file.rfind('/');
    // A dot counts only after the last slash: "knife/knife_00.png" loses its ending, while
    // "v1.2/coin" stays whole.
    bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return hasExtension ? file.substr(0, dot) : file;
}

// The sprites a manifest lists, made once per manifest path and shared by every collection (and
// every template copy) that names it.
class SpriteManifest {
public:
    std::vector<std::shared_ptr<Engine::Sprite>> sprites;

    static std::shared_ptr<SpriteManifest> LoadResource(const std::string& path) {
        return Engine::Resources::Load<SpriteManifest>(path);
    }
    static std::shared_ptr<SpriteManifest> ReadResource(const std::string& path);

private:
    void Add(const Json& entry, const std::string& folder, const std::string& path);
};

std::shared_ptr<SpriteManifest> SpriteManifest::ReadResource(const std::string& path) {
    auto text = Engine::TextAsset::ReadResource(path);
    if (!text) return nullptr;
    Engine::Result<Json> json = Engine::ParseJson(text->Text());
    if (!json) {
        Engine::Log::Error("sprite manifest \"" + path + "\" is not valid JSON: " + json.error);
        return nullptr;
    }
    const Json* list = json->is_object() ? Engine::JsonFind(*json, "sprites") : nullptr;
    if (!list || !list->is_array()) {
        Engine::Log::Error("sprite manifest \"" + path + "\" needs a \"sprites\" list");
        return nullptr;
    }
    auto manifest = std::make_shared<SpriteManifest>();
    // Add skips a bad entry by itself, so one faulty picture does not cost the others; the list
    // may even end up empty.
    for (const Json& entry : *list) manifest->Add(entry, FolderOf(path), path);
    return manifest;
}

void SpriteManifest::Add(const Json& entry, const std::string& folder, const std::string& path) {
    const Json* name = entry.is_object() ? Engine::JsonFind(entry, "name") : nullptr;
    const Json* file = entry.is_object() ? Engine::JsonFind(entry, "file") : nullptr;
    if (!name || !name->is_string() || !file || !file->is_string()) {
        Engine::Log::Error("sprite manifest \"" + path + "\": every entry needs a \"name\" and a \"file\"");
        return;
    }
    // For the manifest "sprites/knife" the file "knife/knife_00.png" becomes the resource path
    // "sprites/knife/knife_00".
    auto texture = Engine::Texture::LoadResource(folder + WithoutExtension(file->get<std::string>()));
    if (!texture) return;  // the texture loader named the missing file
    glm::vec4 border(0.0f);
    // The border stays zero unless it is a list of exactly four; a member that is not a number
    // counts as 0.
    if (const Json* b = Engine::JsonFind(entry, "border"); b && b->is_array() && b->size() == 4)
        for (int i = 0; i < 4; ++i) border[i] = (*b)[i].is_number() ? (*b)[i].get<float>() : 0.0f;
    // The size comes from the loaded texture; a "size" in the manifest entry is not read.
    Engine::Rect whole{{0, 0}, {float(texture->Width()), float(texture->Height())}};
    auto sprite =
        Engine::Sprite::Create(name->get<std::string>(), texture, whole, glm::vec2(0.5f), 100.0f, border);
    if (sprite) sprites.push_back(std::move(sprite));
}

// Appends to what the manifest supplied: after three manifest sprites the first path listed here
// gets position 3. A path that yields no sprite leaves no gap, so later ones move up.
void ReadSpritePaths(const Json& list, SpriteCollection& out, Engine::ReadContext& ctx) {
    if (!list.is_array()) return ctx.Error("spriteList", "expected a list of sprite resource paths");
    for (const Json& item : list) {
        if (!item.is_string()) {
            ctx.Error("spriteList", "expected a sprite resource path");
            continue;
        }
        if (auto sprite = Engine::Sprite::LoadResource(item.get<std::string>()))
            out.spriteList.push_back(sprite);
    }
}

}  // namespace

// Only the part after the last slash counts, so "ui/coin" and "shop/coin" are both "coin" and
// clash in Init.
std::string SpriteCollection::PictureName(const Engine::Sprite& sprite) {
    size_t slash = sprite.name.rfind('/');
    return slash == std::string::npos ? sprite.name : sprite.name.substr(slash + 1);
}

bool SpriteCollection::Init() {
    // Starting empty lets Init run again after spriteList has changed.
    spriteDictionary.clear();
    for (const auto& sprite : spriteList) {
        if (!sprite) continue;
        std::string name = PictureName(*sprite);
        // emplace does not overwrite a taken name but reports false, so the same sprite listed
        // twice is refused as well.
        if (!spriteDictionary.emplace(name, sprite).second) {
            Engine::Log::Error("sprite collection \"" + listName + "\" holds two pictures named \"" + name +
                               "\"; give each picture its own name");
            spriteDictionary.clear();
            return false;
        }
    }
    return true;
}

void ReadValue(const Json& j, SpriteCollection& out, Engine::ReadContext& ctx) {
    if (!j.is_object()) return ctx.Error("", "expected a sprite collection object");
    // Reading into a used object starts afresh instead of appending. This also empties the
    // dictionary, so Init has to run again.
    out = SpriteCollection();
    if (const Json* name = Engine::JsonFind(j, "listName")) Engine::ReadValue(*name, out.listName, ctx);
    // Checked on the result, which catches both a missing and an empty name; the sprites are still
    // read afterwards.
    if (out.listName.empty()) ctx.Error("listName", "a sprite collection needs a name");
    if (const Json* manifest = Engine::JsonFind(j, "manifest")) {
        Engine::ReadValue(*manifest, out.manifest, ctx);
        // The vector is copied, so paths appended below do not reach the shared manifest. The
        // manifest's path stays in out even when loading fails, and WriteValue keeps it.
        if (auto loaded = SpriteManifest::LoadResource(out.manifest)) out.spriteList = loaded->sprites;
    }
    // This must follow the manifest, whose assignment would wipe out paths added earlier.
    if (const Json* list = Engine::JsonFind(j, "spriteList")) ReadSpritePaths(*list, out, ctx);
}

void WriteValue(Json& j, const SpriteCollection& v, Engine::WriteContext& ctx) {
    j = Json::object();
    Engine::WriteValue(j["listName"], v.listName, ctx);
    if (!v.manifest.empty()) Engine::WriteValue(j["manifest"], v.manifest, ctx);
    // Manifest sprites are re-read from the manifest; the others by their resource paths.
    Json paths = Json::array();
    // Null sprites and those without a resource path are left out. A manifest picture written here
    // too would appear twice after the next read, and Init would refuse the collection.
    for (const auto& sprite : v.spriteList)
        if (std::string path = sprite ? Engine::ResourcePathOf(sprite.get()) : ""; !path.empty())
            paths.push_back(path);
    if (!paths.empty()) j["spriteList"] = std::move(paths);
}

}  // namespace TorviGame
