#pragma once
// CellValue: reading one cell the way the game's table loader reads it. Numbers are plain decimal
// text with "." as the decimal point (no sign but "-", no exponent, no spaces), read the same on
// every machine; arrays are JSON arrays of numbers, read by the game's own cell reader.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TableSchema.h"
#include "engine/io/Result.h"

namespace TorviTables {

// Whether `cell` is a valid cell of `type`; the error says why not.
Engine::Result<> CheckCell(CellType type, std::string_view cell);

// The value of a valid cell; nullopt when it is not one.
std::optional<int32_t> ParseInt32(std::string_view cell);
std::optional<double> ParseDecimal(std::string_view cell);
// Elements of an int array (integersOnly) or a float array cell.
std::optional<std::vector<double>> ParseNumberArray(std::string_view cell, bool integersOnly);

}  // namespace TorviTables
