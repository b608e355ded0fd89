/*
 * Holds the settings as one JSON tree in memory and answers lookups by dotted path. Loading and
 * merging parse their input completely before they touch the tree, so a failure to read or parse
 * leaves the former settings in place. Check tests the tree against a table of rules and returns
 * the first breach as a Result, whereas the getters go through Require and Holds and throw
 * SettingError. All callers share the tree without a lock, so a change must not overlap with a
 * read on another thread.
 */
#include "engine/core/Settings.h"

#include <climits>
#include <nlohmann/json.hpp>

#include "engine/io/Files.h"
#include "engine/io/JsonText.h"

namespace Engine {
namespace {
using Json = nlohmann::ordered_json;

// Created on first use as an empty object, so a lookup before any load finds nothing instead of
// failing.
Json& Root() {
    static Json root = Json::object();
    return root;
}

// Merging {"a":{"y":3}} into {"a":{"x":1,"y":2}} gives {"a":{"x":1,"y":3}}, because both sides
// hold an object at "a". In every other pairing the overlay's value wins whole: lists are not
// joined, and a null is stored as null and does not remove the key.
void MergeInto(Json& target, const Json& overlay) {
    for (auto it = overlay.begin(); it != overlay.end(); ++it) {
        if (it.value().is_object() && target.contains(it.key()) && target[it.key()].is_object())
            MergeInto(target[it.key()], it.value());
        else
            target[it.key()] = it.value();
    }
}

// Goes down one object per key part: "service.baseUrl" looks up "service" in the root, then
// "baseUrl" in the result. Lists are not entered, so "list.0" finds nothing. The pointer leads
// into the live tree and must not be kept across a change of the settings.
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

const char* Expected(SettingType type) {
    switch (type) {
        case SettingType::Text:
            return "a text";
        case SettingType::WholeNumber:
            return "a whole number";
        case SettingType::Number:
            return "a number";
        case SettingType::TrueOrFalse:
            return "true or false";
        case SettingType::Object:
            return "an object";
        case SettingType::List:
            return "a list";
    }
    return "";
}

bool Holds(const Json& value, SettingType type) {
    switch (type) {
        case SettingType::Text:
            return value.is_string();
        case SettingType::WholeNumber:
            // Limits whole numbers to 32 bits so that GetInt can convert without loss: 3000000000
            // is an integer but above 2147483647, so it is refused, as is 3.0, which is stored as
            // a float. Unsigned values are compared as unsigned because a very large one would
            // turn negative as int64_t.
            return value.is_number_integer() &&
                   (value.is_number_unsigned()
                        ? value.get<uint64_t>() <= INT32_MAX
                        : value.get<int64_t>() >= INT32_MIN && value.get<int64_t>() <= INT32_MAX);
        case SettingType::Number:
            return value.is_number();
        case SettingType::TrueOrFalse:
            return value.is_boolean();
        case SettingType::Object:
            return value.is_object();
        case SettingType::List:
            return value.is_array();
    }
    return false;
}

std::string WrongTypeText(std::string_view key, SettingType type) {
    return "setting \"" + std::string(key) + "\" must be " + Expected(type);
}

[[noreturn]] void WrongType(std::string_view key, SettingType type) {
    throw SettingError(WrongTypeText(key, type));
}

// Checks every value that the rest of `key` (from `start`) reaches from `node`; `at` is the key so far.
Result<> CheckUnder(const Json& node, std::string_view key, size_t start, const std::string& at,
                    const SettingRule& rule) {
    // A start beyond the end means that every part of the key is used up, so this node is the
    // value the rule speaks of.
    if (start > key.size()) {
        if (Holds(node, rule.type)) return Ok();
        return Fail(WrongTypeText(at, rule.type) + ", not " + DumpJson(node));
    }
    size_t dot = key.find('.', start);
    std::string_view part =
        key.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    // After the last part this is size + 1, not size, since a start equal to the size would still
    // stand for one empty part. For "content.slots.*.url", 19 characters long, the starts are 0,
    // 8, 14, 16 and finally 20.
    size_t next = dot == std::string_view::npos ? key.size() + 1 : dot + 1;
    std::string prefix = at.empty() ? std::string() : at + ".";
    // Branches into every member or element and puts its real name or index in the path, so a bad
    // url in slot "b" is reported as "content.slots.b.url". An empty container passes, as does a
    // value that is neither object nor list.
    if (part == "*") {
        if (node.is_object())
            for (auto it = node.begin(); it != node.end(); ++it)
                TRY(CheckUnder(it.value(), key, next, prefix + it.key(), rule));
        if (node.is_array())
            for (size_t i = 0; i < node.size(); ++i)
                TRY(CheckUnder(node[i], key, next, prefix + std::to_string(i), rule));
        return Ok();
    }
    // A branch that ends before the key does passes; this walk judges only the types of values
    // that are present.
    if (!node.is_object()) return Ok();
    auto it = node.find(std::string(part));
    if (it == node.end()) return Ok();
    return CheckUnder(*it, key, next, prefix + std::string(part), rule);
}

Result<Json> ParseObject(std::string_view text, const std::string& origin) {
    Result<Json> parsed = ParseJson(text);
    if (!parsed) return Fail(origin + " is not valid JSON: " + parsed.error);
    // Find and MergeInto work on named members, so a list or a bare value is refused as the top
    // level.
    if (!parsed->is_object()) return Fail(origin + " must hold a JSON object");
    return parsed;
}

Result<Json> ParseFile(const std::string& path) {
    std::string text = TRY(Files::ReadText(path));
    return ParseObject(text, "settings file \"" + path + "\"");
}
}  // namespace

Result<> Settings::Load(const std::string& baseFile, const std::string& overlayFile) {
    // Both files are read and merged in a local value, so an error in the overlay does not leave
    // the base file half applied.
    Json base = TRY(ParseFile(baseFile));
    if (!overlayFile.empty()) MergeInto(base, TRY(ParseFile(overlayFile)));
    Root() = std::move(base);
    return Ok();
}

Result<> Settings::LoadText(std::string_view json) {
    Root() = TRY(ParseObject(json, "settings text"));
    return Ok();
}

Result<> Settings::MergeText(std::string_view json) {
    MergeInto(Root(), TRY(ParseObject(json, "settings text")));
    return Ok();
}

Result<> Settings::Check(std::span<const SettingRule> rules) {
    for (const SettingRule& rule : rules) {
        if (rule.key.find('*') != std::string_view::npos) {
            TRY(CheckUnder(Root(), rule.key, 0, "", rule));
            continue;
        }
        // Find also returns null when a parent on the path is not an object, so such a key counts
        // as missing: an error if required, skipped if optional.
        const Json* value = Find(rule.key);
        if (!value) {
            if (rule.need == SettingNeed::Required)
                return Fail("setting \"" + std::string(rule.key) + "\" is missing; it must be " +
                            Expected(rule.type));
            continue;
        }
        if (!Holds(*value, rule.type))
            return Fail(WrongTypeText(rule.key, rule.type) + ", not " + DumpJson(*value));
    }
    return Ok();
}

// Tells only that the key is present; the value may be null or of any type.
bool Settings::Has(std::string_view key) {
    return Find(key) != nullptr;
}

std::string Settings::GetString(std::string_view key) {
    const Json& v = Require(key);
    if (!Holds(v, SettingType::Text)) WrongType(key, SettingType::Text);
    return v.get<std::string>();
}

int Settings::GetInt(std::string_view key) {
    const Json& v = Require(key);
    if (!Holds(v, SettingType::WholeNumber)) WrongType(key, SettingType::WholeNumber);
    // Holds has already confined the value to the 32-bit range.
    return v.get<int>();
}

float Settings::GetFloat(std::string_view key) {
    const Json& v = Require(key);
    // Whole numbers pass too, so a setting written as 2 reads as 2.0f.
    if (!Holds(v, SettingType::Number)) WrongType(key, SettingType::Number);
    return v.get<float>();
}

bool Settings::GetBool(std::string_view key) {
    const Json& v = Require(key);
    if (!Holds(v, SettingType::TrueOrFalse)) WrongType(key, SettingType::TrueOrFalse);
    return v.get<bool>();
}

std::string Settings::GetString(std::string_view key, std::string_view fallback) {
    // The fallback stands in for a missing key only. A value that is present with the wrong type,
    // null included, still throws, and the same goes for the three overloads below.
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
    // The result is JSON, not plain text: a string value comes back with its quotes and escapes.
    return Require(key).dump();
}

void Settings::SetJson(std::string_view key, std::string_view json) {
    // Parsing comes first, so malformed text throws before the tree has changed.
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
        // Covers both a part that was missing, which operator[] has just inserted as null, and one
        // that held something else. Setting "a.b" to 1 in {"a":5} gives {"a":{"b":1}}; the 5 is
        // lost.
        if (!next.is_object()) next = Json::object();
        node = &next;
        start = dot + 1;
    }
}

}  // namespace Engine
