/*
 * Presents one skin of the shop as a picture over an unlocked or locked background: Init looks up
 * the parts on its first run and fills them, and presses go out through onPress.
 */
#include "screens/ShopCell.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace {
Engine::SceneObject* Child(Engine::Transform* root, const char* name) {
    Engine::Transform* t = root->Find(name);
    return t ? t->GetSceneObject() : nullptr;
}
}  // namespace

void ShopCell::FindParts() {
    if (wired_) return;
    // Init runs again at each page fill; without this guard every fill would add one more click
    // listener and a press would be reported several times.
    wired_ = true;
    button = GetSceneObject()->GetComponent<Engine::Button>();
    unlockBgObj = Child(GetTransform(), "top");
    suo = Child(GetTransform(), "Image");
    if (Engine::SceneObject* knife = Child(GetTransform(), "knife"))
        spriteImage = knife->GetComponent<Engine::Image>();
    if (button)
        button->onClick.AddListener([this] {
            if (onPress) onPress(*this);
        });
}

void ShopCell::Init(int index_, bool unlock, std::shared_ptr<Engine::Sprite> knifeSprite) {
    FindParts();
    index = index_;
    if (spriteImage) spriteImage->SetSprite(std::move(knifeSprite));
    unlocked_ = unlock;
    if (unlockBgObj) unlockBgObj->SetActive(unlock);
    if (suo) suo->SetActive(!unlock);
}

void ShopCell::Unlock() {
    unlocked_ = true;
    if (unlockBgObj) unlockBgObj->SetActive(true);
    if (suo) suo->SetActive(false);
}

const std::shared_ptr<Engine::Sprite>& ShopCell::KnifeSprite() const {
    // The getter returns a reference, so a cell without a picture needs a null pointer that
    // outlives the call.
    static const std::shared_ptr<Engine::Sprite> none;
    return spriteImage ? spriteImage->GetSprite() : none;
}
