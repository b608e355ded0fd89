/*
 * Fetches pictures by URL and hands them out as sprites, keeping each finished one in a
 * dictionary. A known URL calls back before GetOnlineSprite returns; otherwise a routine on the
 * framework host downloads it and calls back later. When the download or the sprite creation
 * fails, the callback is not called.
 */
#include "framework/NetSpriteManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/net/HttpRequest.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "framework/TorviGameFramework.h"

namespace TorviGame {
NetSpriteManager* NetSpriteManager::Instance() {
    return &Engine::World::Running().Need<NetSpriteManager>();
}

void NetSpriteManager::Reset() {
    Engine::World::Running().Remove<NetSpriteManager>();
}

void NetSpriteManager::GetOnlineSprite(const std::string& url, SpriteCallback finishCallback) {
    if (auto it = netSpriteDictionary.find(url); it != netSpriteDictionary.end()) {
        if (finishCallback) finishCallback(it->second);
        return;
    }
    TorviGameFramework::Instance()->StartRoutine(Download(url, std::move(finishCallback)));
}

void NetSpriteManager::AddSpriteToImage(const std::string& url, Engine::Image* img) {
    // Holds a Ref instead of the raw pointer, because the image may be destroyed during the
    // download; the sprite is then cached but set nowhere.
    GetOnlineSprite(url, [target = Engine::Ref<Engine::Image>(img)](std::shared_ptr<Engine::Sprite> sprite) {
        if (Engine::Image* image = target.Get()) image->SetSprite(std::move(sprite));
    });
}

void NetSpriteManager::AddSpriteToSpriteRenderer(const std::string& url, Engine::SpriteRenderer* spr) {
    GetOnlineSprite(
        url, [target = Engine::Ref<Engine::SpriteRenderer>(spr)](std::shared_ptr<Engine::Sprite> sprite) {
            if (Engine::SpriteRenderer* renderer = target.Get()) renderer->SetSprite(std::move(sprite));
        });
}

// Both parameters are taken by value: the routine outlives the call that starts it, and a
// reference could dangle once it is suspended.
Engine::Routine NetSpriteManager::Download(std::string url, SpriteCallback finishCallback) {
    // Held here, the request is cancelled with the routine if the host goes away mid-download.
    std::shared_ptr<Engine::HttpRequest> request =
        Engine::HttpRequest::GetPicture(url, {}, kDownloadTimeoutSeconds);
    co_await *request;
    if (!request->Succeeded()) {
        Engine::Log::Error(request->Error());
        co_return;
    }
    const Engine::DecodedPicture& picture = request->Picture();
    auto texture = Engine::Texture::FromPixels(picture.width, picture.height, picture.rgba, url);
    Engine::Rect whole{{0, 0}, {float(picture.width), float(picture.height)}};
    auto sprite = Engine::Sprite::Create(url, texture, whole, glm::vec2(0.0f));
    // picture refers into the request, so nothing below may read it.
    request.reset();
    if (!sprite) co_return;  // the sprite factory logged why
    // Looks the manager up again rather than using this, since Reset may have removed that manager
    // while the download ran.
    Instance()->netSpriteDictionary[url] = sprite;
    if (finishCallback) finishCallback(sprite);
}

}  // namespace TorviGame
