#include "arcade/PlatformShapes.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/render/OutlineMesh.h"

namespace {
constexpr float kRadius = 1.6f;  // typical reach of a platform from the axis, world units

float Cos(float degrees) {
    return std::cos(glm::radians(degrees));
}
float Wrap(float degrees, float period) {
    float m = std::fmod(degrees, period);
    return m < 0 ? m + period : m;
}
// A regular polygon with `sides` corners, the first corner at +x... offset by `offset` degrees.
float Polygon(float degrees, int sides, float radius, float offset) {
    const float sector = 360.0f / sides;
    const float local = Wrap(degrees - offset, sector) - sector * 0.5f;
    return radius * Cos(sector * 0.5f) / Cos(local);
}
}  // namespace

bool IsStackType(int value) {
    return value >= kFirstStackType && value <= kLastStackType;
}

PlatformShape ShapeOf(StackType type) {
    PlatformShape shape;
    switch (type) {
        case StackType::STACK_4_FangXing:
        case StackType::Stack_4_feibiao:
        case StackType::Stack_4_huaban:
            shape.pieceCount = 4;
            break;
        case StackType::Stack_6_feibiao:
        case StackType::STACK_6_LiuBianXing:
            shape.pieceCount = 6;
            break;
        default:
            shape.pieceCount = 12;
            break;
    }
    return shape;
}

float OutlineRadius(StackType type, float d) {
    switch (type) {
        case StackType::STACK_4_FangXing:  // a square, sides facing the piece centres
            return Polygon(d, 4, kRadius * 1.05f, 0.0f);
        case StackType::Stack_4_feibiao:  // a four-pointed dart star
            return kRadius * (0.68f + 0.32f * std::pow(std::abs(Cos(2.0f * (d - 45.0f))), 3.0f));
        case StackType::Stack_4_huaban:  // four round petals
            return kRadius * (0.72f + 0.28f * std::sqrt(std::abs(Cos(2.0f * (d - 45.0f)))));
        case StackType::Stack_6_feibiao:  // a six-pointed star
            return kRadius * (0.7f + 0.3f * std::pow(std::abs(Cos(3.0f * (d - 30.0f))), 3.0f));
        case StackType::STACK_6_LiuBianXing:  // a hexagon
            return Polygon(d, 6, kRadius, 0.0f);
        case StackType::STACK_12_BingHua: {  // a snowflake: six long arms, six short ones
            const float arm = std::pow(std::abs(Cos(6.0f * (d - 15.0f))), 6.0f);
            const float longArm =
                Wrap(d - 15.0f, 60.0f) < 15.0f || Wrap(d - 15.0f, 60.0f) > 45.0f ? 1.0f : 0.55f;
            return kRadius * (0.66f + 0.34f * arm * longArm);
        }
        case StackType::STACK_12_ChiLun: {  // a gear with twelve square teeth
            const float tooth = std::clamp(Cos(12.0f * (d - 15.0f)) * 4.0f, -1.0f, 1.0f);
            return kRadius * (0.86f + 0.12f * tooth);
        }
        case StackType::STACK_12_HuaCi:  // twelve sharp thorns
            return kRadius * (0.8f + 0.2f * (1.0f - std::abs(Wrap(d - 15.0f, 30.0f) / 15.0f - 1.0f)));
        case StackType::STACK_12_HuaBan:  // twelve soft petals
            return kRadius * (0.78f + 0.2f * std::sqrt(std::abs(Cos(6.0f * (d - 15.0f)))));
        case StackType::STACK_12_Yuan:  // a disc
            return kRadius;
    }
    return kRadius;
}

namespace {
std::vector<std::shared_ptr<Engine::Mesh>> BuildPieces(StackType type, bool closed) {
    const PlatformShape shape = ShapeOf(type);
    const float sweep = 360.0f / shape.pieceCount;
    std::vector<std::shared_ptr<Engine::Mesh>> meshes;
    for (int i = 0; i < shape.pieceCount; ++i) {
        Engine::OutlineSectorShape sector;
        sector.outerRadiusAt = [type](float degrees) { return OutlineRadius(type, degrees); };
        sector.innerRadius = shape.innerRadius;
        sector.startAngle = sweep * i;
        sector.endAngle = sweep * (i + 1);
        sector.height = shape.height;
        // 120 samples a piece (a quarter of a degree on the twelve-piece shapes) keep teeth and points
        // sharp; facets merge while they stay within a fraction of a pixel of the outline.
        sector.segments = 120;
        sector.tolerance = kFacetTolerance;
        sector.closed = closed;
        meshes.push_back(Engine::BuildOutlineSector(sector));
    }
    return meshes;
}
}  // namespace

std::vector<std::shared_ptr<Engine::Mesh>> BuildPieceMeshes(StackType type) {
    return BuildPieces(type, true);
}

std::vector<std::shared_ptr<Engine::Mesh>> BuildSeatedPieceMeshes(StackType type) {
    return BuildPieces(type, false);
}
