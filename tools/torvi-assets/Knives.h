#pragma once
// Knives: the skins of the "knife" sprite collection, one picture per row of the ball table
// ("knife_00" ... "knife_47"). Each skin is designed from its index: the blade family and the handle
// style together differ for every index, and the guard, blade finish, pattern and colours vary on
// top, so no two skins look alike. Pictures are square with a transparent background, the knife laid
// diagonally with the tip to the upper right.
#include <string>

#include "BladeProfiles.h"
#include "Picture.h"

namespace TorviAssets {

constexpr int kKnifeCount = 48;
constexpr int kKnifeSize = 256;  // pixels, square

enum class HandleKind { Riveted, Wrapped, Ridged, Contoured, RingPommel, BallPommel };
enum class GuardKind { Bolster, Crossbar, Disc, Quillons, Ferrule };
enum class BladePattern { Plain, Damascus, Temper, Stripes, Stars, Flames, Fuller };

struct BladeFinish {
    Color base, light, dark;
    bool rainbow = false;  // hue runs along the blade instead of one base colour
};

struct KnifeDesign {
    BladeKind blade;
    HandleKind handle;
    GuardKind guard;
    BladePattern pattern;
    BladeFinish finish;
    Color handleColor;
    Color accent;  // guard, pattern and pommel details
    float bladeLength;
    float bladeWidth;
    float handleLength;
};

std::string KnifeName(int index);  // "knife_07"
KnifeDesign DesignKnife(int index);
Picture PaintKnife(int index);

}  // namespace TorviAssets
