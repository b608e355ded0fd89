/*
 * Builds the full-screen ad and the banner strip from overlay objects. Nothing is kept here: the
 * caller gets pointers to the parts it must update and destroys the root when the ad ends. Art and
 * labels ignore ray casts, so a tap on them goes to the graphic behind, and art that fails to load
 * is replaced by a flat colour.
 */
#include "engine/sdk/AdViews.h"

#include <cstdio>

#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/sdk/Overlay.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Engine {

namespace {
constexpr float kBannerHeight = 160.0f;  // reference pixels
constexpr Color kBackdrop{0.04f, 0.04f, 0.08f, 1.0f};

Text* Label(SceneObject* object, std::string text, int size, TextAnchor alignment, bool bold) {
    Text* label = object->AddComponent<Text>();
    label->text = std::move(text);
    label->fontSize = size;
    label->alignment = alignment;
    label->bold = bold;
    label->raycastTarget = false;
    return label;
}

std::shared_ptr<Sprite> SponsorSprite(const char* format, int index) {
    char path[64];
    // The format must hold exactly one int conversion: with %02d, index 3 gives card_03. Paths
    // over 63 characters are cut.
    std::snprintf(path, sizeof path, format, index);
    return Sprite::LoadResource(path);
}
}  // namespace

FullScreenAdView BuildFullScreenAd(const std::string& kindLabel, int art, std::function<void()> onClose) {
    FullScreenAdView view;
    view.root = CreateOverlayCanvas("AdView");
    // The backdrop takes every tap that misses the close button.
    CreateOverlayCover("blocker", view.root)->AddComponent<Image>()->color = kBackdrop;

    SceneObject* card = CreateOverlayCover("card", view.root);
    Image* cardImage = card->AddComponent<Image>();
    cardImage->sprite = SponsorSprite("sprites/sponsor/card_%02d", art);
    cardImage->preserveAspect = true;
    cardImage->raycastTarget = false;
    if (!cardImage->sprite) cardImage->color = Color{0.2f, 0.3f, 0.6f, 1.0f};

    Label(CreateOverlayChild("label", view.root, {0, 1}, {1, 1}, {-80, 90}, {0, -70}),
          "SPONSORED · " + kindLabel, 44, TextAnchor::MiddleLeft, true)
        ->color = Color::White();
    // Starts empty; AdMediation writes the remaining seconds through this pointer.
    view.countdown =
        Label(CreateOverlayChild("countdown", view.root, {1, 1}, {1, 1}, {140, 140}, {-190, -70}), "", 64,
              TextAnchor::MiddleCenter, true);
    view.countdown->color = Color::White();

    view.closeButton = CreateOverlayChild("close", view.root, {1, 1}, {1, 1}, {120, 120}, {-70, -70});
    Image* closeImage = view.closeButton->AddComponent<Image>();
    closeImage->sprite = Sprite::LoadResource("sprites/ui/close");
    if (!closeImage->sprite) closeImage->color = Color::White();
    // This click is the only thing that runs onClose; the view does not take itself down.
    view.closeButton->AddComponent<Button>()->onClick.AddListener(std::move(onClose));
    view.closeButton->SetActive(false);
    return view;
}

SceneObject* BuildBanner(Color background) {
    SceneObject* root = CreateOverlayCanvas("AdBanner");
    // Centred half its height above the edge, the 160 high strip spans 0 to 160.
    SceneObject* strip =
        CreateOverlayChild("strip", root, {0, 0}, {1, 0}, {0, kBannerHeight}, {0, kBannerHeight / 2});
    strip->AddComponent<Image>()->color = background;
    SceneObject* art = CreateOverlayCover("art", strip);
    Image* artImage = art->AddComponent<Image>();
    artImage->sprite = Sprite::LoadResource("sprites/sponsor/banner_00");
    // The art keeps its proportions, so the background colour shows wherever it does not fill the
    // strip.
    artImage->preserveAspect = true;
    artImage->raycastTarget = false;
    if (!artImage->sprite) artImage->color = Color{0.9f, 0.6f, 0.1f, 1.0f};
    return root;
}

}  // namespace Engine
