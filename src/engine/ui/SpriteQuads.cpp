#include "engine/ui/SpriteQuads.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// Maps a point of the unit square onto the rect and onto the uv rect.
glm::vec2 OnRect(const Rect& rect, glm::vec2 unit) {
    return rect.min + unit * rect.size;
}

LocalQuad UnitQuad(const Rect& rect, const Rect& uv, const glm::vec2 (&unit)[4]) {
    LocalQuad q;
    for (int i = 0; i < 4; ++i) {
        q.corners[i] = OnRect(rect, unit[i]);
        q.uvs[i] = OnRect(uv, unit[i]);
    }
    return q;
}

void AddUnitRect(std::vector<LocalQuad>& out, const Rect& rect, const Rect& uv, glm::vec2 lo, glm::vec2 hi) {
    if (hi.x <= lo.x || hi.y <= lo.y) return;
    const glm::vec2 unit[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
    out.push_back(UnitQuad(rect, uv, unit));
}

// Where the ray from the square's centre at `angle` (radians, 0 = +x, counter-clockwise) meets the
// edge of the unit square.
glm::vec2 EdgePoint(float angle) {
    const glm::vec2 d{std::cos(angle), std::sin(angle)};
    const float reach = 0.5f / std::max(std::abs(d.x), std::abs(d.y));
    return glm::vec2(0.5f) + d * reach;
}

void AddRadial(std::vector<LocalQuad>& out, const Rect& rect, const Rect& uv, int origin, float amount,
               bool clockwise) {
    // Start angles of the origins Bottom, Right, Top, Left.
    static constexpr float kStart[4] = {-0.5f * kPi, 0.0f, 0.5f * kPi, kPi};
    const float start = kStart[std::clamp(origin, 0, 3)];
    const float sweep = amount * 2.0f * kPi;
    const float direction = clockwise ? -1.0f : 1.0f;

    // Boundary of the filled part: the start point, every square corner passed, the end point.
    std::vector<glm::vec2> boundary{EdgePoint(start)};
    // Corners sit at 45 + 90 n degrees; keep those the sweep passes, in sweep order.
    std::vector<float> passed;
    for (int n = 0; n < 4; ++n) {
        const float cornerAngle = 0.25f * kPi + 0.5f * kPi * static_cast<float>(n);
        float offset = std::fmod((cornerAngle - start) * direction, 2.0f * kPi);
        if (offset < 0) offset += 2.0f * kPi;
        if (offset < sweep) passed.push_back(offset);
    }
    std::sort(passed.begin(), passed.end());
    for (float offset : passed) boundary.push_back(EdgePoint(start + direction * offset));
    boundary.push_back(EdgePoint(start + direction * sweep));

    const glm::vec2 centre(0.5f);
    for (size_t i = 0; i + 1 < boundary.size(); ++i) {
        // Counter-clockwise on screen whichever way the sweep turns.
        const glm::vec2 a = clockwise ? boundary[i + 1] : boundary[i];
        const glm::vec2 b = clockwise ? boundary[i] : boundary[i + 1];
        const glm::vec2 unit[4] = {centre, a, b, b};
        out.push_back(UnitQuad(rect, uv, unit));
    }
}

}  // namespace

void AddSimpleQuad(std::vector<LocalQuad>& out, const Rect& rect, const Rect& uv) {
    AddUnitRect(out, rect, uv, {0, 0}, {1, 1});
}

void AddSlicedQuads(std::vector<LocalQuad>& out, const Rect& rect, const Rect& uv, glm::vec4 border,
                    glm::vec2 spritePixels) {
    if (spritePixels.x <= 0 || spritePixels.y <= 0) return AddSimpleQuad(out, rect, uv);
    glm::vec2 lo{border.x, border.y};  // left, bottom
    glm::vec2 hi{border.z, border.w};  // right, top
    for (int axis = 0; axis < 2; ++axis) {
        const float total = lo[axis] + hi[axis];
        if (total > rect.size[axis] && total > 0) {
            const float shrink = rect.size[axis] / total;
            lo[axis] *= shrink;
            hi[axis] *= shrink;
        }
    }
    // Cut positions across the rect and across the sprite, per axis.
    float pos[2][4], tex[2][4];
    for (int axis = 0; axis < 2; ++axis) {
        const float a = rect.min[axis], size = rect.size[axis];
        pos[axis][0] = a;
        pos[axis][1] = a + lo[axis];
        pos[axis][2] = a + size - hi[axis];
        pos[axis][3] = a + size;
        const float u = uv.min[axis], usize = uv.size[axis];
        const float perPixel = usize / spritePixels[axis];
        const float insetLo = (axis == 0 ? border.x : border.y) * perPixel;
        const float insetHi = (axis == 0 ? border.z : border.w) * perPixel;
        tex[axis][0] = u;
        tex[axis][1] = u + insetLo;
        tex[axis][2] = u + usize - insetHi;
        tex[axis][3] = u + usize;
    }
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const glm::vec2 lo2{pos[0][col], pos[1][row]}, hi2{pos[0][col + 1], pos[1][row + 1]};
            if (hi2.x <= lo2.x || hi2.y <= lo2.y) continue;
            LocalQuad q;
            const glm::vec2 uvLo{tex[0][col], tex[1][row]}, uvHi{tex[0][col + 1], tex[1][row + 1]};
            q.corners[0] = lo2;
            q.corners[1] = {hi2.x, lo2.y};
            q.corners[2] = hi2;
            q.corners[3] = {lo2.x, hi2.y};
            q.uvs[0] = uvLo;
            q.uvs[1] = {uvHi.x, uvLo.y};
            q.uvs[2] = uvHi;
            q.uvs[3] = {uvLo.x, uvHi.y};
            out.push_back(q);
        }
}

void AddFilledQuads(std::vector<LocalQuad>& out, const Rect& rect, const Rect& uv, FillMethod method,
                    int origin, float amount, bool clockwise) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0) return;
    switch (method) {
        case FillMethod::Horizontal:
            // Origin 0 is the left edge, 1 the right.
            if (origin == 1) return AddUnitRect(out, rect, uv, {1 - amount, 0}, {1, 1});
            return AddUnitRect(out, rect, uv, {0, 0}, {amount, 1});
        case FillMethod::Vertical:
            // Origin 0 is the bottom edge, 1 the top.
            if (origin == 1) return AddUnitRect(out, rect, uv, {0, 1 - amount}, {1, 1});
            return AddUnitRect(out, rect, uv, {0, 0}, {1, amount});
        case FillMethod::Radial360:
            if (amount >= 1) return AddSimpleQuad(out, rect, uv);
            return AddRadial(out, rect, uv, origin, amount, clockwise);
    }
}

float QuadArea(const LocalQuad& quad) {
    // Shoelace formula over the four corners (a repeated corner adds nothing).
    float twice = 0;
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 a = quad.corners[i], b = quad.corners[(i + 1) % 4];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) * 0.5f;
}

}  // namespace Engine
