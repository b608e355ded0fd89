#pragma once
// RecordValues: one field value of a record file or a storage snapshot, read from JSON (written
// with JsonUtil::ToValue, which gives floats their shortest text).
//
// Reading is strict about kind and range but not about spelling: a whole-number field takes an
// integer or a whole-valued float (5 or 5.0, as other writers of these files produce), a float field
// any number within the float range, an array field an array (null is an empty array). A value out of
// range is refused, never clamped or turned into 0. Include from .cpp files only (full JSON library).
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/io/Result.h"

namespace RecordValues {

Engine::Result<> FromJson(const nlohmann::ordered_json& value, int32_t& out);
Engine::Result<> FromJson(const nlohmann::ordered_json& value, float& out);
Engine::Result<> FromJson(const nlohmann::ordered_json& value, std::string& out);
Engine::Result<> FromJson(const nlohmann::ordered_json& value, std::vector<int32_t>& out);
Engine::Result<> FromJson(const nlohmann::ordered_json& value, std::vector<float>& out);

}  // namespace RecordValues
