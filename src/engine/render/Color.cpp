/*
 * Converts colours between float channels and hex text, and plugs that text form into the field
 * reader and writer. Reading goes through Parse and writing through ToHex, which rounds to 8 bits
 * per channel.
 */
#include "engine/render/Color.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/assets/FieldCodec.h"

namespace Engine {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<Color> Color::Parse(std::string_view text) {
    if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) return std::nullopt;
    // Alpha starts opaque, and a 7-character text never overwrites it: the loop below then runs
    // for i = 0 to 2, while 9 characters add i = 3.
    uint8_t bytes[4] = {0, 0, 0, 255};
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        int hi = HexDigit(text[1 + i * 2]);
        int lo = HexDigit(text[2 + i * 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        bytes[i] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

uint8_t Color::ToByte(float channel) {
    // Clamping first keeps the cast in range; 0.5 gives 127.5, which rounds to 128.
    return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

std::string Color::ToHex() const {
    // '#', eight digits and the terminator fill exactly 10 characters.
    char text[10];
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", ToByte(r), ToByte(g), ToByte(b), ToByte(a));
    return text;
}

void ReadValue(const Json& j, Color& out, ReadContext& ctx) {
    if (!j.is_string()) return ctx.Error("", "expected a colour such as \"#FF8800\" or \"#FF880080\"");
    if (auto color = Color::Parse(j.get<std::string>()))
        out = *color;
    else
        ctx.Error("", "\"" + j.get<std::string>() + "\" is not a colour; write #RRGGBB or #RRGGBBAA");
}

void WriteValue(Json& j, const Color& v, WriteContext&) {
    j = v.ToHex();
}

}  // namespace Engine
