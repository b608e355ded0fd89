#pragma once
// Color: a linear RGBA colour with float channels in [0, 1]. Written in data as "#RRGGBB" or
// "#RRGGBBAA" (alpha defaults to opaque).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace Engine {

struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // From 0..255 channels.
    static constexpr Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }

    // "#RRGGBB" or "#RRGGBBAA" (the '#' is required, hex digits of either case); nullopt otherwise.
    static std::optional<Color> Parse(std::string_view text);
    // "#RRGGBBAA", channels clamped to [0, 1] and rounded.
    std::string ToHex() const;
    // Channel as 0..255, clamped and rounded.
    static uint8_t ToByte(float channel);

    // Same colour with another alpha.
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Channel-wise product (tinting).
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Linear blend from a (t = 0) to b (t = 1); t is not clamped.
    static constexpr Color Lerp(const Color& a, const Color& b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    friend constexpr bool operator==(const Color&, const Color&) = default;
};

// Template and scene fields of type Color read "#RRGGBB[AA]" strings (a bad string is a field error
// and keeps the default) and write "#RRGGBBAA". See engine/assets/FieldCodec.h.
struct ReadContext;
struct WriteContext;
void ReadValue(const nlohmann::ordered_json& j, Color& out, ReadContext& ctx);
void WriteValue(nlohmann::ordered_json& j, const Color& v, WriteContext& ctx);

}  // namespace Engine
