#pragma once
// ScratchSurface: a cover over part of the canvas that the player scratches away with a finger, like
// a scratch card. The cover shows `sprite` (or a plain cover in `color` when it has none); what lies
// below shows through where it is scratched off. In Erase mode pressing and dragging over it clears
// a round brush stroke; in Restore mode the same strokes paint the cover back. Once the scratched-off
// share reaches completeThreshold, onCompleted runs, once, until ResetProgress re-arms it.
//
// The cover is the surface's own texture, a copy of the sprite's pixels whose alpha is what is left
// of the cover. Progress is measured on a grid of at most 64 x 64 samples of it.
// Units: brushRadius in reference pixels of the canvas.
//
// Template fields: those of Graphic, "sprite", "mode" ("Erase", "Restore"), "brushRadius",
// "completeThreshold".
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEvent.h"

namespace Engine {

enum class ScratchMode { Erase, Restore };

class ScratchSurface : public Graphic,
                       public IPointerDownHandler,
                       public IPointerUpHandler,
                       public IDragHandler {
public:
    std::shared_ptr<Sprite> sprite;
    ScratchMode mode = ScratchMode::Erase;
    float brushRadius = 40.0f;
    float completeThreshold = 0.7f;  // share of the cover scratched off, 0..1
    UiEvent<> onCompleted;

    static void Reflect(Reflector& r);

    void SetMode(ScratchMode m) { mode = m; }
    // Takes `s` as the cover picture and shows the whole cover again.
    void SetSprite(std::shared_ptr<Sprite> s);
    // Clears the whole cover at once (no completion event), or brings all of it back.
    void RevealAll();
    void RestoreAll();
    // Re-arms the completion event.
    void ResetProgress() { completed_ = false; }
    // Share of the cover scratched off, 0..1.
    float Progress() const;
    bool IsCompleted() const { return completed_; }
    // One brush stroke in the current mode from `from` to `to` (local space, pivot at the origin).
    void Stroke(glm::vec2 from, glm::vec2 to);
    // The cover texture (alpha: what is left of the cover).
    const std::shared_ptr<Texture>& CoverTexture() const { return cover_; }

    void Awake() override;
    void Submit(CanvasDrawList& list, const GraphicPlacement& at) const override;
    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;

private:
    void BuildCover();
    void Stamp(glm::vec2 local);
    bool ScreenToLocal(glm::vec2 screen, glm::vec2& local) const;
    void CheckCompleted();

    std::shared_ptr<Texture> cover_;
    std::vector<uint8_t> fullAlpha_;  // the cover's alpha when whole, one byte per texel
    bool completed_ = false;
    bool scratching_ = false;
    glm::vec2 lastLocal_{0.0f};
    // Where the cover was last drawn: pointer events map through the layout the player saw, as the
    // event system's ray casts do, without laying out every canvas again for each move.
    mutable glm::mat4 drawnToDraw_{1.0f};
    mutable float drawnScale_ = 1.0f;
    mutable int64_t drawnInFrame_ = -1;
};

}  // namespace Engine
