#pragma once
// PlatformShapes: the outline and the pieces of each platform shape. A platform is a flat solid around
// the pillar, cut into equal sectors (its pieces); the outline r(theta) gives every shape its look.
// Pieces are listed counter-clockwise seen from above, starting at +x; the deadly indices of a level
// refer to this order.
#include <memory>
#include <vector>

#include "arcade/StackType.h"

namespace Engine {
class Mesh;
}

struct PlatformShape {
    int pieceCount = 12;
    float innerRadius = 0.42f;  // world units; the pillar fits inside
    float height = 0.3f;
};

// How far the faceted outer edge of a piece may stray from its outline, world units: under a pixel
// for the nearest platform the level's camera sees in the 540x960 window.
inline constexpr float kFacetTolerance = 0.004f;

PlatformShape ShapeOf(StackType type);
// Distance of the outer edge from the axis at `degrees` for the shape.
float OutlineRadius(StackType type, float degrees);
// One mesh per piece, in piece order, in the platform's local space.
std::vector<std::shared_ptr<Engine::Mesh>> BuildPieceMeshes(StackType type);
// The same pieces as drawn while the platform is whole on the pillar: without the inner wall (inside
// the pillar), the end caps (against the neighbours) and the bottom (whole platforms are all below
// the camera). A piece that flies off takes its whole mesh.
std::vector<std::shared_ptr<Engine::Mesh>> BuildSeatedPieceMeshes(StackType type);
// Whether a number names one of the shapes.
bool IsStackType(int value);
