/*
 * Converts between JSON values and C++ fields: basic types, glm vectors, rotations, object
 * references and resource paths. ReadFields and WriteFields walk a type's field list and call the
 * stored functions, which lead back to the ReadValue and WriteValue overloads. Readers return
 * nothing: a bad value goes to ReadContext::Error, which logs and counts it, and reading carries
 * on with the next field. References are only parsed here, as a path or an index; resolving a path
 * has to wait until the whole hierarchy exists.
 */
#include "engine/assets/FieldCodec.h"

#include <cmath>
#include <limits>
#include <mutex>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace Engine {

// Empty parts are left out. With problem "number out of range", field "size", detail "1e+99" and
// where "template View/Foo", the log reads: number out of range in field "size" (1e+99) of
// template View/Foo.
void ReadContext::Error(std::string_view detail, std::string_view problem) {
    ++errors;
    std::string message = std::string(problem);
    if (!field.empty()) message += " in field \"" + field + "\"";
    if (!detail.empty()) message += " (" + std::string(detail) + ")";
    if (!where.empty()) message += " of " + where;
    Log::Error(message);
}

bool JsonIsNull(const Json& j) {
    return j.is_null();
}
bool JsonIsArray(const Json& j) {
    return j.is_array();
}
bool JsonIsObject(const Json& j) {
    return j.is_object();
}
bool JsonIsString(const Json& j) {
    return j.is_string();
}
// Null counts as 0 and a number or string as 1, so a caller that wants a list's length checks
// JsonIsArray first.
size_t JsonSize(const Json& j) {
    return j.size();
}
const Json& JsonAt(const Json& j, size_t index) {
    return j.at(index);
}
const Json* JsonFind(const Json& j, std::string_view key) {
    if (!j.is_object()) return nullptr;
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}
Json& JsonPushBack(Json& array) {
    if (!array.is_array()) array = Json::array();
    array.push_back(nullptr);
    return array.back();
}
// The returned reference holds only until another key is added: ordered_json keeps its members in
// a vector, which may then move them.
Json& JsonMember(Json& object, std::string_view key) {
    if (!object.is_object()) object = Json::object();
    return object[std::string(key)];
}
void JsonMakeArray(Json& j) {
    j = Json::array();
}
void JsonMakeObject(Json& j) {
    j = Json::object();
}
void JsonSetNull(Json& j) {
    j = nullptr;
}

namespace {
// A JSON number as T, or nullopt when it is out of T's range or (for integers) not whole. A whole-valued
// float ("3.0") counts as an integer; a value beyond T is refused rather than wrapped or clamped.
template <class T>
std::optional<T> NumberAs(const Json& j) {
    using Limits = std::numeric_limits<T>;
    if constexpr (std::is_integral_v<T>) {
        // A parsed literal such as 7 is stored as unsigned, while a value assigned from a signed
        // C++ integer is stored as signed even when positive. Both branches stay in integers, so
        // large 64-bit values keep every digit.
        if (j.is_number_unsigned())
            return j.get<uint64_t>() <= static_cast<uint64_t>(Limits::max()) ? std::optional<T>(j.get<T>())
                                                                             : std::nullopt;
        if (j.is_number_integer()) {
            int64_t v = j.get<int64_t>();
            // The cast to unsigned is reached only for v >= 0, since a negative value would turn
            // into a huge one there. For uint32_t, -1 already fails the first test against 0.
            bool fits = v >= static_cast<int64_t>(Limits::min()) &&
                        (v < 0 || static_cast<uint64_t>(v) <= static_cast<uint64_t>(Limits::max()));
            return fits ? std::optional<T>(static_cast<T>(v)) : std::nullopt;
        }
        double d = j.get<double>();
        // 2^digits is exact in a double, so the comparison has no rounding at the top end.
        const double above = std::ldexp(1.0, Limits::digits);
        const double lowest = Limits::is_signed ? -above : 0.0;
        // For int32_t the bound is 2^31: 2147483647.0 passes, 2147483648.0 is refused, and so is
        // 2.5, which is not whole. The test must come before the cast, which is undefined for a
        // value beyond T.
        if (!std::isfinite(d) || std::trunc(d) != d || d < lowest || d >= above) return std::nullopt;
        return static_cast<T>(d);
    } else {
        double d = j.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(Limits::max())) return std::nullopt;
        return static_cast<T>(d);
    }
}

// On an error `out` keeps the value it had.
template <class T>
void ReadNumber(const Json& j, T& out, ReadContext& ctx) {
    constexpr bool integral = std::is_integral_v<T>;
    if (!j.is_number()) return ctx.Error("", integral ? "expected an integer" : "expected a number");
    std::optional<T> value = NumberAs<T>(j);
    if (!value) {
        // Picks the message: 2.5 for an integer field is "expected an integer", while 1e12 for an
        // int32_t is whole and so "number out of range".
        bool whole = !j.is_number_float() || std::trunc(j.get<double>()) == j.get<double>();
        return ctx.Error(j.dump(), integral && !whole ? "expected an integer" : "number out of range");
    }
    out = *value;
}

template <class V, int N>
void ReadVector(const Json& j, V& out, ReadContext& ctx) {
    if (!j.is_array() || j.size() != N)
        return ctx.Error("", "expected a list of " + std::to_string(N) + " numbers");
    // Components go into a copy, so [1, 2, "x"] leaves `out` untouched instead of half changed.
    V read = out;
    for (int i = 0; i < N; ++i) {
        if (!j[i].is_number()) return ctx.Error("", "expected numbers");
        std::optional<float> value = NumberAs<float>(j[i]);
        if (!value) return ctx.Error(j[i].dump(), "number out of range");
        read[i] = *value;
    }
    out = read;
}
template <class V, int N>
void WriteVector(Json& j, const V& v) {
    j = Json::array();
    for (int i = 0; i < N; ++i) j.push_back(v[i]);
}
}  // namespace

void ReadValue(const Json& j, bool& out, ReadContext& ctx) {
    if (!j.is_boolean()) return ctx.Error("", "expected true or false");
    out = j.get<bool>();
}
void ReadValue(const Json& j, int32_t& out, ReadContext& ctx) {
    ReadNumber(j, out, ctx);
}
void ReadValue(const Json& j, int64_t& out, ReadContext& ctx) {
    ReadNumber(j, out, ctx);
}
void ReadValue(const Json& j, uint32_t& out, ReadContext& ctx) {
    ReadNumber(j, out, ctx);
}
void ReadValue(const Json& j, float& out, ReadContext& ctx) {
    ReadNumber(j, out, ctx);
}
void ReadValue(const Json& j, double& out, ReadContext& ctx) {
    ReadNumber(j, out, ctx);
}
void ReadValue(const Json& j, std::string& out, ReadContext& ctx) {
    if (!j.is_string()) return ctx.Error("", "expected a string");
    out = j.get<std::string>();
}
void ReadValue(const Json& j, glm::vec2& out, ReadContext& ctx) {
    ReadVector<glm::vec2, 2>(j, out, ctx);
}
void ReadValue(const Json& j, glm::vec3& out, ReadContext& ctx) {
    ReadVector<glm::vec3, 3>(j, out, ctx);
}
void ReadValue(const Json& j, glm::vec4& out, ReadContext& ctx) {
    ReadVector<glm::vec4, 4>(j, out, ctx);
}
void ReadValue(const Json& j, glm::quat& out, ReadContext& ctx) {
    glm::vec3 euler(0.0f);
    // ReadVector reports failure only through the error count. Without the comparison a malformed
    // list would overwrite the rotation with the one made from zero angles.
    int errorsBefore = ctx.errors;
    ReadVector<glm::vec3, 3>(j, euler, ctx);
    if (ctx.errors == errorsBefore) out = QuatFromEuler(euler);
}

void WriteValue(Json& j, bool v, WriteContext&) {
    j = v;
}
void WriteValue(Json& j, int32_t v, WriteContext&) {
    j = v;
}
void WriteValue(Json& j, int64_t v, WriteContext&) {
    j = v;
}
void WriteValue(Json& j, uint32_t v, WriteContext&) {
    j = v;
}
void WriteValue(Json& j, float v, WriteContext&) {
    j = v;
}
void WriteValue(Json& j, double v, WriteContext&) {
    j = v;
}
void WriteValue(Json& j, const std::string& v, WriteContext&) {
    j = v;
}
void WriteValue(Json& j, const glm::vec2& v, WriteContext&) {
    WriteVector<glm::vec2, 2>(j, v);
}
void WriteValue(Json& j, const glm::vec3& v, WriteContext&) {
    WriteVector<glm::vec3, 3>(j, v);
}
void WriteValue(Json& j, const glm::vec4& v, WriteContext&) {
    WriteVector<glm::vec4, 4>(j, v);
}
void WriteValue(Json& j, const glm::quat& v, WriteContext&) {
    WriteVector<glm::vec3, 3>(j, EulerFromQuat(v));
}

// Strips the marker: "@bg/Text" gives "bg/Text", and "@" gives the empty path, which ResolvePath
// takes as the root itself.
std::optional<std::string> ReadRefPath(const Json& j, ReadContext& ctx, std::string_view) {
    if (!j.is_string() || j.get_ref<const std::string&>().empty() ||
        j.get_ref<const std::string&>()[0] != '@') {
        ctx.Error("", "expected a reference such as \"@child/path\"");
        return std::nullopt;
    }
    return j.get<std::string>().substr(1);
}

// Recognises {"$ref": 2}, the form WriteRef produces for outside targets. Other values give
// nullopt without an error, as the caller then tries them as a path.
std::optional<size_t> ReadExternalIndex(const Json& j) {
    if (j.is_object() && j.contains("$ref") && j["$ref"].is_number_unsigned()) return j["$ref"].get<size_t>();
    return std::nullopt;
}

Transform* ResolvePath(Transform* root, const std::string& path) {
    if (!root) return nullptr;
    return path.empty() ? root : root->Find(path);
}

// A target inside the written hierarchy becomes a path, so a copy built from the JSON points at
// its own counterpart and not at the original's object.
void WriteRef(Json& j, const Object* target, const Transform* t, WriteContext& ctx) {
    if (ctx.root && t && (t == ctx.root || t->IsChildOf(ctx.root))) {
        j = "@" + t->PathFrom(ctx.root);
        return;
    }
    if (ctx.externals) {
        // The index is the position just filled, so the reader needs this same list, in this
        // order. A target referred to twice takes two places.
        ctx.externals->push_back(Ref<Object>(const_cast<Object*>(target)));
        j = Json{{"$ref", ctx.externals->size() - 1}};
        return;
    }
    j = nullptr;
}

// Clearing first means that null and a value of the wrong type both leave the path empty, which
// the caller reads as no resource.
void ReadResourcePath(const Json& j, std::string& path, ReadContext& ctx) {
    path.clear();
    if (j.is_null()) return;
    ReadValue(j, path, ctx);
}

// Fields missing from the JSON keep their current values, which lets an entry override just part
// of a component. Keys that match no field are passed over without an error.
void ReadFields(const std::vector<FieldInfo>& fields, void* object, const Json& j, ReadContext& ctx) {
    std::string outer = ctx.field;
    for (const auto& f : fields) {
        auto it = j.find(f.name);
        if (it == j.end()) continue;
        // Nested types call this function again, so names build up as "outer.inner" in messages;
        // the saved prefix is put back at the end.
        ctx.field = outer.empty() ? f.name : outer + "." + f.name;
        f.read(object, *it, ctx);
    }
    ctx.field = outer;
}

void WriteFields(const std::vector<FieldInfo>& fields, const void* object, Json& j, WriteContext& ctx) {
    for (const auto& f : fields) f.write(object, j[f.name], ctx);
}

}  // namespace Engine
