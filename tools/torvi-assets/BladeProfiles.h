#pragma once
// BladeProfiles: the outline families of the knife blades. A blade is described by two curves over
// u, the position along the blade from the guard (u = 0) to the tip (u = 1): the x of the spine side
// and the x of the cutting edge (edge side is +x). The knife painter lays the blade along -y, so the
// guard sits at y = 0 and the tip at y = -length.
#include <functional>
#include <vector>

#include "Shapes.h"

namespace TorviAssets {

enum class BladeKind { Chef, Dagger, Cleaver, Katana, Tanto, Bowie, Hook, SawBack };
constexpr int kBladeKinds = 8;

struct BladeProfile {
    BladeKind kind = BladeKind::Chef;
    float length = 0.0f;
    float width = 0.0f;                 // nominal width at the guard
    std::function<float(float)> spine;  // x of the spine at u
    std::function<float(float)> edge;   // x of the edge at u
    int samples = 48;                   // points per side of the outline

    float Y(float u) const { return -length * u; }
    float U(float y) const { return -y / length; }
    // The closed outline: spine from guard to tip, then edge from tip back to the guard.
    std::vector<Vec2> Outline() const;
    // The blade as a shape, with the cleaver's hanging hole cut out.
    Shape MakeShape() const;
    // Bevel side: true for double-edged blades, whose two halves are shaded as facets.
    bool Symmetric() const { return kind == BladeKind::Dagger; }
};

BladeProfile MakeBladeProfile(BladeKind kind, float length, float width);

}  // namespace TorviAssets
