#pragma once
// SpriteCollection: a named group of authored pictures ("knife", "icon", "symbol"), looked up by
// picture name or by position. Collections are authored in the framework settings asset (and in the
// hub scene) inside a SpriteCollectionConfig.
//
// Authored form, either or both of:
//   { "listName": "knife", "manifest": "sprites/knife" }
//   { "listName": "ui", "spriteList": ["sprites/ui/coin", "sprites/ui/lock"] }
// "manifest" names a sprite manifest resource ("sprites/knife" reads "sprites/knife.json"), as the
// asset generator writes one per collection:
//   { "collection": "knife", "sprites": [ { "name": "knife_00", "file": "knife/knife_00.png",
//                                          "size": [256, 256], "border": [l, b, r, t] }, ... ] }
// where "file" is relative to the manifest's folder and "border" is optional. The manifest's sprites
// come first, in its order, then those of "spriteList" (sprite resource paths).
// A picture's name is its manifest name, or the last part of its resource path ("sprites/ui/coin" is
// "coin"). A missing manifest or picture file is logged and left out; a malformed entry is a field
// error of the asset that holds it.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/render/Sprite.h"

namespace Engine {
struct ReadContext;
struct WriteContext;
}  // namespace Engine

namespace TorviGame {

class SpriteCollection {
public:
    using SpriteMap = std::unordered_map<std::string, std::shared_ptr<Engine::Sprite>>;

    std::string listName;
    std::vector<std::shared_ptr<Engine::Sprite>> spriteList;  // authored order; index = position
    SpriteMap spriteDictionary;                               // picture name -> sprite, built by Init
    std::string manifest;  // the manifest resource the list was read from, "" when none

    // Builds spriteDictionary from spriteList. False, with a logged error naming the picture, when
    // two pictures share a name; the dictionary is then left empty.
    [[nodiscard]] bool Init();

    // The name a picture is known by in a collection.
    static std::string PictureName(const Engine::Sprite& sprite);
};

// Template and asset fields of type SpriteCollection (see engine/assets/FieldCodec.h).
void ReadValue(const nlohmann::ordered_json& j, SpriteCollection& out, Engine::ReadContext& ctx);
void WriteValue(nlohmann::ordered_json& j, const SpriteCollection& v, Engine::WriteContext& ctx);

}  // namespace TorviGame
