#pragma once
// SpriteCollectionConfig: the named sprite collections of an asset (the framework settings asset at
// boot, the hub scene for its own art). Init builds every collection's dictionary and then the
// dictionary of collections; lookups by an unknown collection name log an error and give nothing,
// so callers must handle a missing result.
// Authored form: { "uiSpriteCollectionList": [ <collection>, ... ] } with collections as described in
// framework/SpriteCollection.h.
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/SpriteCollection.h"

namespace Engine {
class Reflector;
}

namespace TorviGame {

class SpriteCollectionConfig {
public:
    std::vector<SpriteCollection> uiSpriteCollectionList;
    // listName -> position in uiSpriteCollectionList, built by Init.
    std::unordered_map<std::string, size_t> uiSpriteCollectionDictionary;

    static void Reflect(Engine::Reflector& r);

    // False, with a logged error, when a collection holds two pictures of one name or two
    // collections share a listName; lookups then find nothing.
    [[nodiscard]] bool Init();

    // The collection's picture dictionary or list; nullptr (with an error logged) for an unknown name.
    // The result stays valid until the next Init or change of uiSpriteCollectionList.
    const SpriteCollection::SpriteMap* GetSpriteDictionary(const std::string& name) const;
    const std::vector<std::shared_ptr<Engine::Sprite>>* GetSpriteList(const std::string& name) const;

private:
    const SpriteCollection* Find(const std::string& name) const;
};

}  // namespace TorviGame
