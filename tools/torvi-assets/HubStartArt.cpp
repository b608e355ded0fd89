/*
 * Paints the start scene's backdrop at 270 by 480 and offers it as a single recipe, which paints
 * when it is called. The gradient goes first, then the rays, then the glow over their meeting
 * point.
 */
#include "HubStartArt.h"

#include <cmath>
#include <numbers>

namespace TorviAssets {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Rays from below the centre over a violet gradient; it is stretched over the whole screen.
Picture Backdrop() {
    const int w = 270, h = 480;
    Canvas canvas(w, h);
    canvas.Fill(RoundedBox({w / 2.0f, h / 2.0f}, {w / 2.0f, h / 2.0f}, 0.0f),
                Linear({0.0f, 0.0f}, Hex("#2B1C6E"), {0.0f, float(h)}, Hex("#120C33")));
    const Vec2 hub{w / 2.0f, h * 0.42f};
    for (int i = 0; i < 12; ++i) {
        const float a = i * 2.0f * kPi / 12.0f;
        const Vec2 tip1 = hub + Vec2(std::cos(a - 0.09f), std::sin(a - 0.09f)) * 600.0f;
        const Vec2 tip2 = hub + Vec2(std::cos(a + 0.09f), std::sin(a + 0.09f)) * 600.0f;
        // Tips 600 pixels away lie well outside the canvas. The colour fades out at 320, just past
        // the farthest corner at about 309, so no ray shows an end.
        canvas.Fill(Polygon({hub, tip1, tip2}),
                    Radial(hub, 320.0f, Color{1.0f, 0.83f, 0.3f, 0.22f}, Color{1.0f, 0.83f, 0.3f, 0.0f}));
    }
    canvas.FillSoft(Circle(hub, 70.0f), Color{1.0f, 0.9f, 0.55f, 0.25f}, 40.0f);
    return Picture::From(canvas);
}

}  // namespace

std::vector<SpriteRecipe> HubStartRecipes() {
    return {{"hubstart", "backdrop", Backdrop}};
}

}  // namespace TorviAssets
