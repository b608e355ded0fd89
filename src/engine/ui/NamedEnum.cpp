/*
 * Translates between enum names in JSON and their index in a table given by the caller. The
 * templates in the header cast that index to and from the enum, so a table must follow the enum's
 * values, starting at 0.
 */
#include "engine/ui/NamedEnum.h"

#include <string>

#include <nlohmann/json.hpp>

namespace Engine {

void ReadEnumIndex(const Json& j, int& index, std::span<const std::string_view> names, ReadContext& ctx) {
    if (j.is_string()) {
        const std::string& name = j.get_ref<const std::string&>();
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == name) {
                index = static_cast<int>(i);
                return;
            }
        std::string known;
        for (std::string_view n : names) known += (known.empty() ? "" : ", ") + std::string(n);
        ctx.Error("", "unknown name \"" + name + "\" (expected one of: " + known + ")");
        return;
    }
    // A float such as 2.0 does not count as an integer and ends in the error below, with `index`
    // unchanged.
    if (j.is_number_integer()) {
        const int64_t value = j.get<int64_t>();
        if (value >= 0 && value < static_cast<int64_t>(names.size())) {
            index = static_cast<int>(value);
            return;
        }
    }
    ctx.Error("", "expected a name or a number from 0 to " + std::to_string(names.size() - 1));
}

void WriteEnumIndex(Json& j, int index, std::span<const std::string_view> names, WriteContext&) {
    if (index >= 0 && index < static_cast<int>(names.size()))
        j = std::string(names[static_cast<size_t>(index)]);
    else
        j = index;
}

}  // namespace Engine
