#include "engine/core/Settings.h"

#include <nlohmann/json.hpp>

#include "engine/io/Files.h"

namespace Engine {
namespace {
using Json = nlohmann::ordered_json;

Json& Root() {
    static Json root = Json::object();
    return root;
}

void MergeInto(Json& target, const Json& overlay) {
    for (auto it = overlay.begin(); it != overlay.end(); ++it) {
        if (it.value().is_object() && target.contains(it.key()) && target[it.key()].is_object())
            MergeInto(target[it.key()], it.value());
        else
            target[it.key()] = it.value();
    }
}

const Json* Find(std::string_view key) {
    const Json* node = &Root();
    size_t start = 0;
    while (start <= key.size()) {
        size_t dot = key.find('.', start);
        std::string part(
            key.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (!node->is_object()) return nullptr;
        auto it = node->find(part);
        if (it == node->end()) return nullptr;
        node = &*it;
        if (dot == std::string_view::npos) return node;
        start = dot + 1;
    }
    return nullptr;
}

const Json& Require(std::string_view key) {
    const Json* value = Find(key);
    if (!value) throw SettingError("setting \"" + std::string(key) + "\" is missing from the settings file");
    return *value;
}

[[noreturn]] void WrongType(std::string_view key, const char* expected) {
    throw SettingError("setting \"" + std::string(key) + "\" must be " + expected);
}

Result<> ParseObject(std::string_view text, const std::string& origin, Json& out) {
    try {
        out = Json::parse(text);
    } catch (const std::exception& e) {
        return Result<>::Fail(origin + " is not valid JSON: " + e.what());
    }
    if (!out.is_object()) return Result<>::Fail(origin + " must hold a JSON object");
    return Result<>::Ok();
}

Result<> ParseFile(const std::string& path, Json& out) {
    std::string text;
    if (Result<> read = Files::ReadText(path, text); !read) return read;
    return ParseObject(text, "settings file \"" + path + "\"", out);
}
}  // namespace

Result<> Settings::Load(const std::string& baseFile, const std::string& overlayFile) {
    Json base;
    if (Result<> r = ParseFile(baseFile, base); !r) return r;
    if (!overlayFile.empty()) {
        Json overlay;
        if (Result<> r = ParseFile(overlayFile, overlay); !r) return r;
        MergeInto(base, overlay);
    }
    Root() = std::move(base);
    return Result<>::Ok();
}

Result<> Settings::LoadText(std::string_view json) {
    Json parsed;
    if (Result<> r = ParseObject(json, "settings text", parsed); !r) return r;
    Root() = std::move(parsed);
    return Result<>::Ok();
}

Result<> Settings::MergeText(std::string_view json) {
    Json parsed;
    if (Result<> r = ParseObject(json, "settings text", parsed); !r) return r;
    MergeInto(Root(), parsed);
    return Result<>::Ok();
}

bool Settings::Has(std::string_view key) {
    return Find(key) != nullptr;
}

std::string Settings::GetString(std::string_view key) {
    const Json& v = Require(key);
    if (!v.is_string()) WrongType(key, "a text");
    return v.get<std::string>();
}

int Settings::GetInt(std::string_view key) {
    const Json& v = Require(key);
    if (!v.is_number_integer()) WrongType(key, "a whole number");
    return v.get<int>();
}

float Settings::GetFloat(std::string_view key) {
    const Json& v = Require(key);
    if (!v.is_number()) WrongType(key, "a number");
    return v.get<float>();
}

bool Settings::GetBool(std::string_view key) {
    const Json& v = Require(key);
    if (!v.is_boolean()) WrongType(key, "true or false");
    return v.get<bool>();
}

std::string Settings::GetString(std::string_view key, std::string_view fallback) {
    return Has(key) ? GetString(key) : std::string(fallback);
}
int Settings::GetInt(std::string_view key, int fallback) {
    return Has(key) ? GetInt(key) : fallback;
}
float Settings::GetFloat(std::string_view key, float fallback) {
    return Has(key) ? GetFloat(key) : fallback;
}
bool Settings::GetBool(std::string_view key, bool fallback) {
    return Has(key) ? GetBool(key) : fallback;
}

std::string Settings::GetJson(std::string_view key) {
    return Require(key).dump();
}

void Settings::SetJson(std::string_view key, std::string_view json) {
    Json value = Json::parse(json);
    Json* node = &Root();
    size_t start = 0;
    for (;;) {
        size_t dot = key.find('.', start);
        std::string part(
            key.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) {
            (*node)[part] = std::move(value);
            return;
        }
        Json& next = (*node)[part];
        if (!next.is_object()) next = Json::object();
        node = &next;
        start = dot + 1;
    }
}

}  // namespace Engine
