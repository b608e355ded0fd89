#pragma once
// ShopCell: one skin of a shop page. Its children are "top" (the unlocked background), "knife" (the
// skin's picture) and "Image" (the lock). A press reports the cell to its page's owner.
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Button;
class Image;
class Reflector;
struct Sprite;
}  // namespace Engine

class ShopCell : public Engine::Component {
public:
    static void Reflect(Engine::Reflector&) {}

    // Shows skin `index` with its picture, locked or unlocked.
    void Init(int index, bool unlock, std::shared_ptr<Engine::Sprite> knifeSprite);
    void Unlock();
    bool Unlocked() const { return unlocked_; }
    const std::shared_ptr<Engine::Sprite>& KnifeSprite() const;

    int index = 0;
    std::function<void(ShopCell&)> onPress;  // set once by the page

private:
    void FindParts();

    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::Image> spriteImage;
    Engine::Ref<Engine::SceneObject> unlockBgObj, suo;
    bool wired_ = false;
    bool unlocked_ = false;
};
