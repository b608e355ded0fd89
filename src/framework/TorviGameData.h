#pragma once
// TorviGameData: the framework settings asset, the JSON resource "GameData/TorviGameData" authored
// with the game's content: the tone and music clip lists and the sprite collections. Plug-in ids and
// keys come from the settings file (PluginManagerConfig). Instance loads it on first use and gives
// null, with a logged error, when the resource is missing or malformed.
//
// Authored form:
//   { "toneAudioClipList":  ["sounds/button_click", ...],   audio clip resource paths
//     "musicAudioClipList": ["sounds/music_loop"],
//     "spriteCollectionConfig": { "uiSpriteCollectionList": [ ... ] } }   see SpriteCollectionConfig.h
// A clip whose file is missing is logged and left out of its list, so one lost sound does not stop
// the game; a list or collection of the wrong shape makes the whole asset malformed.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "framework/PluginManagerConfig.h"
#include "framework/SpriteCollectionConfig.h"

namespace TorviGame {

class TorviGameData {
public:
    static TorviGameData* Instance();
    // Records the loaded asset as the instance and prepares what it holds for lookups (the
    // plug-in settings, the sprite collections). False, with the error logged, when the sprite
    // collections are inconsistent (see SpriteCollectionConfig::Init).
    bool Init();

    PluginManagerConfig pluginManagerConfig;
    std::vector<std::shared_ptr<Engine::AudioClip>> toneAudioClipList;   // short sound effects
    std::vector<std::shared_ptr<Engine::AudioClip>> musicAudioClipList;  // music tracks
    SpriteCollectionConfig spriteCollectionConfig;

    static std::shared_ptr<TorviGameData> LoadResource(const std::string& path);
    static std::shared_ptr<TorviGameData> ReadResource(const std::string& path);
    // Forgets the loaded instance, so the next Instance reads the asset again (tests).
    static void Reset();
};

}  // namespace TorviGame
