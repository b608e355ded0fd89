#pragma once
// TableUtil: lenient readers for array cells written without JSON syntax ("1,2,3", "[a,b]",
// "\"x\",\"y\""). Every "[", "]" and double quote is removed, the rest is split at commas and each
// piece is read on its own; numbers may carry spaces around them. The table loader itself reads array
// cells as JSON arrays; these serve hand-written cells and settings.
//
// LoadIntArray never throws: a piece that is not a whole number logs "-----" followed by the reason
// and gives the array {0}. The other readers throw std::invalid_argument naming the bad piece.
// An empty cell is one empty piece: {""} for strings, a failure for numbers.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace TorviGame {

class TableUtil {
public:
    TableUtil() = delete;

    static std::vector<int32_t> LoadIntArray(std::string_view cell);
    static std::vector<int64_t> LoadInt64Array(std::string_view cell);
    static std::vector<std::string> LoadStringArray(std::string_view cell);
    static std::vector<float> LoadFloatArray(std::string_view cell);
    // The first two or three numbers of LoadFloatArray; throws when the cell has fewer.
    static glm::vec2 LoadVector2(std::string_view cell);
    static glm::vec3 LoadVector3(std::string_view cell);

    // The elements joined with "," (floats in their shortest form: 0.5, 2).
    static std::string ToString(const std::vector<int32_t>& values);
    static std::string ToString(const std::vector<float>& values);
    static std::string ToString(const std::vector<std::string>& values);
};

}  // namespace TorviGame
