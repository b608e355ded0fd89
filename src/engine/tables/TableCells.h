#pragma once
// TableCells: the cell types of a table row and the one way each is read, shared by the game's table
// loader and by torvi-tables, which refuses a source the game would not read.
//
// Numbers are decimal text with "." as the decimal point; spaces around a number and a leading "+"
// are allowed. Arrays are JSON arrays of numbers ("[3,5]", "[ 1.5, 3 ]", "[]"); "null" is an empty
// array. A number outside the range of its type is refused, never clamped or turned into 0.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/Result.h"

namespace Engine::TableCells {

enum class CellType { Text, Int, Float, IntArray, FloatArray };

// The cell type of a record field of type Value.
template <class Value>
constexpr CellType CellTypeOf() = delete;
template <>
constexpr CellType CellTypeOf<std::string>() {
    return CellType::Text;
}
template <>
constexpr CellType CellTypeOf<int32_t>() {
    return CellType::Int;
}
template <>
constexpr CellType CellTypeOf<float>() {
    return CellType::Float;
}
template <>
constexpr CellType CellTypeOf<std::vector<int32_t>>() {
    return CellType::IntArray;
}
template <>
constexpr CellType CellTypeOf<std::vector<float>>() {
    return CellType::FloatArray;
}

// "text", "int32", "float", "int array", "float array".
std::string_view CellTypeName(CellType type);

// Each reader sets `out` only when the cell reads; the error quotes the cell and says what it is not.
Result<> Read(std::string_view cell, int32_t& out);
Result<> Read(std::string_view cell, float& out);
Result<> Read(std::string_view cell, std::string& out);
Result<> Read(std::string_view cell, std::vector<int32_t>& out);
Result<> Read(std::string_view cell, std::vector<float>& out);

// The quick form of Read for a cell inside a row of cells separated by tabs: the cell starts at
// `cell` and ends at the next tab or at `rowEnd`. It reads the usual spellings, a number without
// spaces or "+" ("12", "-2.49") and an array of such numbers without spaces ("[3,5]", "[]"), to
// the same value as Read, and returns the end of the cell. Any other spelling gives null and sets
// nothing: the caller then hands the cell to Read, which reads it or words the refusal. Text cells
// always read.
const char* ReadInRow(const char* cell, const char* rowEnd, int32_t& out);
const char* ReadInRow(const char* cell, const char* rowEnd, float& out);
const char* ReadInRow(const char* cell, const char* rowEnd, std::string& out);
const char* ReadInRow(const char* cell, const char* rowEnd, std::vector<int32_t>& out);
const char* ReadInRow(const char* cell, const char* rowEnd, std::vector<float>& out);

// Whether `cell` reads as a value of `type`, with the reader's error.
Result<> Check(CellType type, std::string_view cell);

}  // namespace Engine::TableCells
