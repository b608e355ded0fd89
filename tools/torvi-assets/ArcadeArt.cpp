/*
 * Paints the arcade sprites in code and lists them as named recipes. ArcadeSprites only pairs
 * names with functions; a picture is painted when its recipe is called. Each painter fills its own
 * Canvas at the default view, where one unit is one pixel, and returns it as a Picture. The random
 * placements draw from an Rng seeded with a fixed text for that sprite.
 */
#include "ArcadeArt.h"

#include <cmath>

#include "Rng.h"

namespace TorviAssets {

namespace {

// Top and bottom colours of each background; the bottom is the hue of the base under the stack.
struct Gradient {
    const char* top;
    const char* bottom;
};
// Needs one entry for each background: a missing one would leave null colour texts for Hex.
constexpr Gradient kBackgrounds[kArcadeBackgroundCount] = {{"#FFE9C9", "#E9A15E"},
                                                           {"#DDF2FF", "#5DB3E8"},
                                                           {"#E2F5E2", "#5FAE72"},
                                                           {"#FFE3EE", "#E9568A"},
                                                           {"#F1F8DD", "#A5C96F"}};

Picture Background(int index) {
    const int w = 270, h = 480;
    Canvas canvas(w, h);
    // The box reaches 2 pixels past every side, so its anti-aliased edge falls outside the picture
    // and the border pixels stay opaque.
    canvas.Fill(RoundedBox({w / 2.0f, h / 2.0f}, {w / 2.0f + 2, h / 2.0f + 2}, 0.0f),
                Linear({0.0f, 0.0f}, Hex(kBackgrounds[index].top), {0.0f, float(h)},
                       Hex(kBackgrounds[index].bottom)));
    // A few soft rings of light give the sky some depth without drawing the eye.
    Rng rng("arcade_bg_" + std::to_string(index));
    for (int i = 0; i < 6; ++i) {
        // Centres stay in the upper 70 percent, down to y = 336 of 480.
        const Vec2 c{rng.Range(0.0f, float(w)), rng.Range(0.0f, float(h) * 0.7f)};
        canvas.FillSoft(Circle(c, rng.Range(18.0f, 46.0f)), Color{1, 1, 1, rng.Range(0.08f, 0.18f)}, 24.0f);
    }
    return Picture::From(canvas);
}

// A splat: a round blot with droplets thrown around it.
Picture Splash() {
    const int size = 128;
    Canvas canvas(size, size);
    const Vec2 c{size / 2.0f};
    Rng rng("arcade_splash");
    std::vector<Shape> blots{Circle(c, 30.0f)};
    for (int i = 0; i < 9; ++i) {
        const float a = rng.Range(0.0f, 6.2832f), d = rng.Range(26.0f, 40.0f);
        blots.push_back(Circle(c + Vec2(std::cos(a), std::sin(a)) * d, rng.Range(7.0f, 13.0f)));
    }
    // Joined into one shape first, so overlapping blots are filled as a single outline.
    canvas.Fill(Union(blots), Color::White());
    for (int i = 0; i < 7; ++i) {
        // The farthest droplet reaches 58 + 5 = 63 pixels from the centre, just inside the half
        // size of 64.
        const float a = rng.Range(0.0f, 6.2832f), d = rng.Range(46.0f, 58.0f);
        canvas.Fill(Circle(c + Vec2(std::cos(a), std::sin(a)) * d, rng.Range(2.5f, 5.0f)), Color::White());
    }
    return Picture::From(canvas);
}

// A soft round puff, strongest in the middle.
Picture Puff(float core) {
    const int size = 64;
    Canvas canvas(size, size);
    const Vec2 c{size / 2.0f};
    // A larger core means a shorter fade, and both end 34 pixels out: 0.35 gives 10.5 + 23.5, 0.6
    // gives 18 + 16.
    canvas.FillSoft(Circle(c, 30.0f * core), Color{1, 1, 1, 0.9f}, 30.0f * (1.0f - core) + 4.0f);
    return Picture::From(canvas);
}

// A four-pointed sparkle.
Picture Spark() {
    const int size = 64;
    Canvas canvas(size, size);
    const Vec2 c{size / 2.0f};
    canvas.FillSoft(Star(c, 30.0f, 6.0f, 4, 0.0f), Color::White(), 3.0f);
    canvas.FillSoft(Circle(c, 8.0f), Color::White(), 6.0f);
    return Picture::From(canvas);
}

}  // namespace

std::vector<ArcadeSprite> ArcadeSprites() {
    std::vector<ArcadeSprite> sprites;
    // The index is captured by value because the recipe runs after this loop has ended.
    for (int i = 0; i < kArcadeBackgroundCount; ++i)
        sprites.push_back({"bg_" + std::to_string(i), [i] { return Background(i); }});
    sprites.push_back({"splash", Splash});
    sprites.push_back({"dust", [] { return Puff(0.35f); }});
    sprites.push_back({"flame", [] { return Puff(0.6f); }});
    sprites.push_back({"spark", Spark});
    return sprites;
}

}  // namespace TorviAssets
