/*
 * Shows one ball and reports presses without changing the selection itself. A press hands the
 * index and the current state to the callback, and the ball flips only when OnChoose is called, so
 * the owner can leave a press without effect.
 */
#include "hubgames/LottoBall.h"

#include "engine/assets/FieldCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "hub/ViewParts.h"

void LottoBall::Reflect(Engine::Reflector& r) {
    r.Field("isRedBall", &LottoBall::isRedBall);
    r.Field("index", &LottoBall::index);
    r.Field("isSelect", &LottoBall::isSelect);
}

// Each call adds another listener; a second Init on the same ball would report each press twice.
void LottoBall::Init(int ballIndex, std::function<void(int, bool)> onPress) {
    index = ballIndex;
    isSelect = false;
    numberText = ViewParts::TextAt(GetTransform(), "Text");
    if (numberText) numberText->SetText(std::to_string(index + 1));
    if (auto* button = GetSceneObject()->GetComponent<Engine::Button>())
        button->onClick.AddListener([this, onPress = std::move(onPress)] {
            ViewParts::Tone("ball_click");
            onPress(index, isSelect);
        });
    Paint();
}

void LottoBall::OnChoose() {
    isSelect = !isSelect;
    Paint();
}

void LottoBall::Paint() {
    ViewParts::SetShown(GetTransform(), "front", isSelect);
    if (numberText) numberText->SetColor(Engine::Color::White());
}
