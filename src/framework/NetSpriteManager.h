#pragma once
// NetSpriteManager: pictures from web addresses (profile pictures, winners' avatars) turned into
// sprites and kept for the rest of the process; nothing is ever evicted. Created on first use.
//
// A download runs as a routine on the framework host, so it survives scene changes. It ends in one
// of two ways: the picture arrives, becomes a sprite of the whole image with its pivot at the
// lower-left corner, replaces any earlier sprite of that address in the cache and is handed on; or
// the request fails, its error text is logged and nothing else happens (no callback, nothing cached,
// so a later request tries again). Two requests for the same uncached address download twice.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/Sprite.h"

#include "engine/core/WorldSystem.h"

namespace Engine {
class Image;
class SpriteRenderer;
class Routine;
}  // namespace Engine

namespace TorviGame {

class NetSpriteManager : public Engine::WorldSystem {
public:
    using SpriteCallback = std::function<void(std::shared_ptr<Engine::Sprite>)>;

    // Seconds a picture download may take before it counts as a network error.
    static constexpr float kDownloadTimeoutSeconds = 30.0f;

    // The cache of the running world, created on first use.
    static NetSpriteManager* Instance();

    // Calls `finishCallback` with the cached sprite at once, or after a successful download.
    void GetOnlineSprite(const std::string& url, SpriteCallback finishCallback);
    // Puts the picture on `img` (at once when cached), unless the image is destroyed meanwhile.
    void AddSpriteToImage(const std::string& url, Engine::Image* img);
    void AddSpriteToSpriteRenderer(const std::string& url, Engine::SpriteRenderer* spr);

    std::unordered_map<std::string, std::shared_ptr<Engine::Sprite>> netSpriteDictionary;

    // Forgets the instance and its cache (tests).
    static void Reset();

private:
    // Static: the routine reaches the cache through Instance() when it ends, never a stale `this`.
    static Engine::Routine Download(std::string url, SpriteCallback finishCallback);
};

}  // namespace TorviGame
