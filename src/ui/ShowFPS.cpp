#include "ui/ShowFPS.h"

#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "engine/core/WorldSystem.h"
#include "engine/render/CanvasDrawList.h"

namespace TorviGame {
namespace {

// Over every canvas, under the toasts (engine/ui/UiSystem.h).
constexpr int kOverlayOrder = 1 << 19;
// The label's box and font in window pixels, from the top-left corner of the window.
constexpr float kBoxLeft = 50, kBoxTop = 32, kBoxSize = 100, kFontPixels = 16;

void DrawLabel(Engine::CanvasDrawList& list) {
    float perPixel = list.scaleFactor > 0 ? 1.0f / list.scaleFactor : 1.0f;  // reference px per window px
    Engine::CanvasText label;
    label.text = ShowFPS::Label();
    label.fontSize = kFontPixels * perPixel;
    // Canvas y grows upwards, so the top offset and the box height are both subtracted: with scale
    // factor 2 and canvas height 960, the bottom edge is 960 - 132 * 0.5 = 894.
    label.rect.min = {kBoxLeft * perPixel, list.canvasSize.y - (kBoxTop + kBoxSize) * perPixel};
    label.rect.size = glm::vec2(kBoxSize * perPixel);
    label.alignH = Engine::TextAlignH::Left;
    label.alignV = Engine::TextAlignV::Top;
    list.Add(std::move(label));
}

// The last measurement, shared by every overlay of the world.
struct MeasuredFps : Engine::WorldSystem {
    int64_t value = 0;
};

}  // namespace

int64_t ShowFPS::LastFps() {
    const MeasuredFps* measured = Engine::World::Find<MeasuredFps>();
    return measured ? measured->value : 0;
}

std::string ShowFPS::Label() {
    return "fps: " + std::to_string(LastFps());
}

void ShowFPS::Start() {
    mFrameCount = 0;
    mLastFrameTime = Engine::Clock::NowMilliseconds();
}

void ShowFPS::Update() {
    ++mFrameCount;
    int64_t now = Engine::Clock::NowMilliseconds();
    int64_t elapsed = now - mLastFrameTime;
    if (elapsed < kMeasureMilliseconds) return;
    Engine::World::Running().Need<MeasuredFps>().value = mFrameCount * 1000 / elapsed;
    mFrameCount = 0;
    mLastFrameTime = now;
}

void ShowFPS::OnEnable() {
    // Zero means no source is registered, so a repeated enable cannot add a second one.
    if (!drawSource) drawSource = Engine::CanvasDrawList::AddSource(kOverlayOrder, DrawLabel);
}

void ShowFPS::OnDisable() {
    if (drawSource) Engine::CanvasDrawList::RemoveSource(drawSource);
    drawSource = 0;
}

}  // namespace TorviGame
