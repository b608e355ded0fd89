#pragma once
// Enum fields of UI components are written by name in templates ("type": "Filled") so that
// templates read like what they show. A name is matched exactly; a plain number is accepted too (the
// engine's general enum form). Anything else is a field error that keeps the current value.
#include <span>
#include <string_view>

#include "engine/assets/FieldCodec.h"

namespace Engine {

// Reads `j` into `index` (0 .. names.size() - 1); on a bad value reports it through `ctx`.
void ReadEnumIndex(const Json& j, int& index, std::span<const std::string_view> names, ReadContext& ctx);
// Writes names[index], or the number when it has no name.
void WriteEnumIndex(Json& j, int index, std::span<const std::string_view> names, WriteContext& ctx);

template <class E>
void ReadNamedEnum(const Json& j, E& out, std::span<const std::string_view> names, ReadContext& ctx) {
    int index = static_cast<int>(out);
    ReadEnumIndex(j, index, names, ctx);
    out = static_cast<E>(index);
}
template <class E>
void WriteNamedEnum(Json& j, E value, std::span<const std::string_view> names, WriteContext& ctx) {
    WriteEnumIndex(j, static_cast<int>(value), names, ctx);
}

}  // namespace Engine
