/*
 * Indexes sprite collections by name and answers lookups through that index. Init has to run after
 * the list is filled and before any lookup, because the getters go through Find, which reads only
 * the dictionary Init built. The dictionary stores positions, not pointers, and both getters
 * return pointers into the list itself.
 */
#include "framework/SpriteCollectionConfig.h"

#include "engine/assets/FieldCodec.h"
#include "engine/core/Log.h"

namespace TorviGame {

void SpriteCollectionConfig::Reflect(Engine::Reflector& r) {
    r.Field("uiSpriteCollectionList", &SpriteCollectionConfig::uiSpriteCollectionList);
}

bool SpriteCollectionConfig::Init() {
    uiSpriteCollectionDictionary.clear();
    // The dictionary is already empty here, so a collection that fails leaves no names to look up.
    for (auto& collection : uiSpriteCollectionList)
        if (!collection.Init()) return false;
    for (size_t i = 0; i < uiSpriteCollectionList.size(); ++i) {
        const std::string& name = uiSpriteCollectionList[i].listName;
        // emplace keeps an existing entry and reports false, which is how a repeated listName is
        // detected.
        if (!uiSpriteCollectionDictionary.emplace(name, i).second) {
            Engine::Log::Error("two sprite collections are named \"" + name +
                               "\"; give each its own listName");
            uiSpriteCollectionDictionary.clear();
            return false;
        }
    }
    return true;
}

const SpriteCollection* SpriteCollectionConfig::Find(const std::string& name) const {
    auto it = uiSpriteCollectionDictionary.find(name);
    // The range check covers a list that was shortened after Init.
    if (it == uiSpriteCollectionDictionary.end() || it->second >= uiSpriteCollectionList.size()) {
        Engine::Log::Error("不包含指定名字的ui sprite 字典：" + name);
        return nullptr;
    }
    return &uiSpriteCollectionList[it->second];
}

const SpriteCollection::SpriteMap* SpriteCollectionConfig::GetSpriteDictionary(
    const std::string& name) const {
    const SpriteCollection* collection = Find(name);
    return collection ? &collection->spriteDictionary : nullptr;
}

const std::vector<std::shared_ptr<Engine::Sprite>>* SpriteCollectionConfig::GetSpriteList(
    const std::string& name) const {
    const SpriteCollection* collection = Find(name);
    return collection ? &collection->spriteList : nullptr;
}

}  // namespace TorviGame
