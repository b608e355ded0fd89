/*
 * Builds knife blade outlines from pairs of curves. MakeBladeProfile picks a spine and an edge
 * function for the kind, Outline samples them into a closed polygon, and MakeShape turns that into
 * a Shape. Most formulas are fractions of the width, so a blade keeps its character at any size.
 */
#include "BladeProfiles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace TorviAssets {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Eases from 0 to 1 between a and b, which must differ; outside them the result is clamped. With a
// = 0.6 and b = 1, x = 0.8 gives t = 0.5 and returns 0.5.
float SmoothStep(float a, float b, float x) {
    float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// 1 at the guard, falling to 0 at the tip along a rounded belly.
float Belly(float u, float sharpness, float roundness) {
    return std::pow(std::max(0.0f, 1.0f - std::pow(u, sharpness)), roundness);
}

}  // namespace

std::vector<Vec2> BladeProfile::Outline() const {
    std::vector<Vec2> points;
    points.reserve(size_t(samples) * 2);
    for (int i = 0; i < samples; ++i) {
        // Needs at least two samples, as the divisor is samples - 1.
        float u = float(i) / float(samples - 1);
        points.push_back({spine(u), Y(u)});
    }
    // Starts one short of the tip, so the spine's last point closes both sides and edge(1) is
    // never sampled. 48 samples give 48 + 47 = 95 points.
    for (int i = samples - 2; i >= 0; --i) {
        float u = float(i) / float(samples - 1);
        points.push_back({edge(u), Y(u)});
    }
    return points;
}

Shape BladeProfile::MakeShape() const {
    Shape blade = Polygon(Outline());
    if (kind != BladeKind::Cleaver) return blade;
    float u = 0.78f;
    // The centre sits at 78 percent of the length, 0.3 widths in from the spine towards the edge.
    Vec2 hole{spine(u) + width * 0.3f, Y(u)};
    return Subtract(blade, Circle(hole, width * 0.12f));
}

BladeProfile MakeBladeProfile(BladeKind kind, float length, float width) {
    BladeProfile p;
    p.kind = kind;
    p.length = length;
    p.width = width;
    // Captured by value, so the curves outlive this call; changing p.width later does not reshape
    // them.
    const float w = width;
    switch (kind) {
        case BladeKind::Chef:
            // The spine is straight up to u = 0.6, then moves to -0.12 w, exactly where the edge
            // ends because Belly(1) is 0.
            p.spine = [w](float u) { return -0.3f * w + 0.18f * w * SmoothStep(0.6f, 1.0f, u); };
            p.edge = [w](float u) { return -0.12f * w + 0.82f * w * Belly(u, 2.2f, 0.55f); };
            break;
        case BladeKind::Dagger:
            p.spine = [w](float u) {
                return -0.5f * w * std::pow(1.0f - u, 0.85f) * (1.0f + 0.25f * std::sin(kPi * u * 0.9f));
            };
            p.edge = [w](float u) {
                return 0.5f * w * std::pow(1.0f - u, 0.85f) * (1.0f + 0.25f * std::sin(kPi * u * 0.9f));
            };
            break;
        case BladeKind::Cleaver:
            // The stored length is shorter than the one asked for: 100 becomes 72.
            p.length = length * 0.72f;
            p.spine = [w](float) { return -0.35f * w; };
            p.edge = [w](float u) {
                // The edge flares slightly, and its last fifth is rounded like a quarter ellipse:
                // the corner factor is 1 at u = 0.8, 0.866 at 0.9 and 0 at the tip.
                float reach = 1.55f * w * (1.0f + 0.08f * u);
                float corner =
                    u < 0.8f ? 1.0f : std::sqrt(std::max(0.0f, 1.0f - std::pow((u - 0.8f) / 0.2f, 2.0f)));
                return -0.35f * w + reach * corner;
            };
            break;
        case BladeKind::Katana: {
            float k = 0.55f * w;  // narrow, curved back towards the spine
            // Both sides carry the same quadratic bend, so it curves the blade without changing
            // its thickness.
            p.spine = [w, k](float u) { return -0.5f * w * u * u - 0.25f * k; };
            p.edge = [w, k](float u) {
                float taper = u < 0.85f
                                  ? 1.0f - 0.15f * u
                                  : (1.0f - 0.15f * u) *
                                        std::sqrt(std::max(0.0f, 1.0f - std::pow((u - 0.85f) / 0.15f, 2.0f)));
                return -0.5f * w * u * u - 0.25f * k + k * taper;
            };
            break;
        }
        case BladeKind::Tanto:
            p.spine = [w](float u) { return -0.35f * w + 0.05f * w * u; };
            p.edge = [w](float u) {
                float spineX = -0.35f * w + 0.05f * w * u;
                // A straight slanted tip: the reach is 0.8 w up to u = 0.8, 0.4 w at 0.9 and 0 at
                // 1.
                float reach = u < 0.8f ? 0.8f * w : 0.8f * w * (1.0f - (u - 0.8f) / 0.2f);
                return spineX + reach;
            };
            break;
        case BladeKind::Bowie:
            p.spine = [w](float u) {
                // The back is clipped from u = 0.58 on and climbs to 0, where it meets the edge.
                return u < 0.58f ? -0.45f * w : -0.45f * w + 0.45f * w * std::pow((u - 0.58f) / 0.42f, 1.5f);
            };
            p.edge = [w](float u) { return 0.5f * w * Belly(u, 2.5f, 0.6f); };
            break;
        case BladeKind::Hook:
            // The shared w * u * u term pulls both sides towards +x, so they meet at x = w.
            p.spine = [w](float u) { return 1.0f * w * u * u - 0.3f * w * std::pow(1.0f - u, 0.9f); };
            p.edge = [w](float u) { return 1.0f * w * u * u + 0.35f * w * std::pow(1.0f - u, 0.6f); };
            break;
        case BladeKind::SawBack:
            // A tooth spans 1/24 of the length, so 150 samples put about six points on each; 48
            // would leave about two.
            p.samples = 150;  // enough points for every tooth
            p.spine = [w](float u) {
                float teeth = 0.0f;
                if (u > 0.1f && u < 0.65f) {
                    // f counts teeth and its fraction drives a triangle wave that peaks at 0.14 w
                    // in mid-tooth. Subtracting it pushes the teeth outwards, away from the edge.
                    float f = (u - 0.1f) * 24.0f;
                    teeth = 0.14f * w * (1.0f - std::abs(2.0f * (f - std::floor(f)) - 1.0f));
                }
                return -0.35f * w + 0.25f * w * SmoothStep(0.7f, 1.0f, u) - teeth;
            };
            p.edge = [w](float u) { return -0.1f * w + 0.8f * w * Belly(u, 3.0f, 0.5f); };
            break;
    }
    return p;
}

}  // namespace TorviAssets
