#include <gtest/gtest.h>

#include <variant>

#include "engine/ui/ScratchSurface.h"
#include "engine/ui/UiFixture.h"

namespace {

using Engine::ScratchMode;
using Engine::ScratchSurface;

class ScratchSurfaceTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        surface = MakeRect(MakeCanvas(), "ScratchCard", {0, 0}, {400, 400})->AddComponent<ScratchSurface>();
        surface->SetSprite(
            Engine::Sprite::FromTexture(Engine::Texture::Filled(64, 64, Engine::Color::White())));
        surface->onCompleted.AddListener([this] { ++completions; });
        Step();
    }
    // Horizontal finger strokes across the card, `rows` of them from the bottom to the top.
    void ScratchRows(int rows) {
        for (int i = 0; i < rows; ++i) {
            const float y = -170.0f + 340.0f * i / std::max(1, rows - 1);
            Down(ScreenAt({-190, y}));
            MoveTo(ScreenAt({0, y}));
            MoveTo(ScreenAt({190, y}));
            Up(ScreenAt({190, y}));
        }
    }
    ScratchSurface* surface = nullptr;
    int completions = 0;
};

TEST_F(ScratchSurfaceTest, ScratchingCompletesOnceWhenEnoughIsOff) {
    surface->SetMode(ScratchMode::Restore);
    ScratchRows(6);
    EXPECT_EQ(surface->Progress(), 0.0f);  // restoring a whole cover changes nothing
    EXPECT_EQ(completions, 0);

    surface->SetMode(ScratchMode::Erase);
    Tap(ScreenAt({0, 0}));
    EXPECT_GT(surface->Progress(), 0.0f);
    EXPECT_LT(surface->Progress(), 0.1f);
    ScratchRows(6);
    EXPECT_GE(surface->Progress(), surface->completeThreshold);
    EXPECT_EQ(completions, 1);
    ScratchRows(2);
    EXPECT_EQ(completions, 1);

    // The next card: the cover comes back and completion is armed again.
    surface->RestoreAll();
    surface->ResetProgress();
    EXPECT_EQ(surface->Progress(), 0.0f);
    surface->RevealAll();
    EXPECT_EQ(surface->Progress(), 1.0f);
    EXPECT_EQ(completions, 1);  // revealing from code is not the player's scratching

    const Engine::CanvasDrawList list = Collect();
    ASSERT_EQ(list.Size(), 1u);
    EXPECT_EQ(std::get<Engine::CanvasQuad>(list.Items()[0]).texture, surface->CoverTexture());
}

}  // namespace
