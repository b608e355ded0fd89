#pragma once
// Reflected fields: how a type describes the values a template or scene file may set, and how those
// values are read from and written to JSON. A type lists its fields once:
//
//   struct Spin { float speed = 1; std::vector<int> steps; };
//   static void Reflect(Engine::Reflector& r) { r.Field("speed", &Spin::speed); ... }
//
// Supported field types: bool, integers, float, double, std::string, enums (as integers), glm vectors
// and quaternions (as arrays; quaternions as Euler degrees), std::vector of any supported type, nested
// types with their own Reflect, Ref<T> to objects of the same template ("@bg/Text", "@" for the
// root), and std::shared_ptr<T> to resources of types with a static LoadResource(path) (written as the
// resource path). Other types plug in with ReadValue/WriteValue overloads found by argument lookup.
//
// Only the light nlohmann/json_fwd.hpp is included: the templates here go through the small Json*
// helpers, so headers that reflect fields stay cheap to include.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace Engine {

using Json = nlohmann::ordered_json;
class Transform;
class Component;

// State while reading one template or clone: references are resolved once the whole hierarchy exists.
struct ReadContext {
    Transform* root = nullptr;                            // "@path" is relative to this
    std::vector<std::function<void()>> fixups;            // run after every object and field exists
    const std::vector<Ref<Object>>* externals = nullptr;  // targets outside a cloned hierarchy
    std::string where;                                    // "template View/Foo, object bg/Text" for errors
    std::string field;                                    // the field being read, for errors
    int errors = 0;
    void Error(std::string_view field, std::string_view problem);
};

struct WriteContext {
    const Transform* root = nullptr;
    std::vector<Ref<Object>>* externals = nullptr;  // when set, outside references are kept by index
};

// --- small JSON helpers, defined out of line ---------------------------------------------------
bool JsonIsNull(const Json& j);
bool JsonIsArray(const Json& j);
bool JsonIsObject(const Json& j);
bool JsonIsString(const Json& j);
size_t JsonSize(const Json& j);
const Json& JsonAt(const Json& j, size_t index);
const Json* JsonFind(const Json& j, std::string_view key);
Json& JsonPushBack(Json& array);
Json& JsonMember(Json& object, std::string_view key);
void JsonMakeArray(Json& j);
void JsonMakeObject(Json& j);
void JsonSetNull(Json& j);

// --- codecs for the basic types -------------------------------------------------------------------
void ReadValue(const Json& j, bool& out, ReadContext& ctx);
void ReadValue(const Json& j, int32_t& out, ReadContext& ctx);
void ReadValue(const Json& j, int64_t& out, ReadContext& ctx);
void ReadValue(const Json& j, uint32_t& out, ReadContext& ctx);
void ReadValue(const Json& j, float& out, ReadContext& ctx);
void ReadValue(const Json& j, double& out, ReadContext& ctx);
void ReadValue(const Json& j, std::string& out, ReadContext& ctx);
void ReadValue(const Json& j, glm::vec2& out, ReadContext& ctx);
void ReadValue(const Json& j, glm::vec3& out, ReadContext& ctx);
void ReadValue(const Json& j, glm::vec4& out, ReadContext& ctx);
void ReadValue(const Json& j, glm::quat& out, ReadContext& ctx);
void WriteValue(Json& j, bool v, WriteContext& ctx);
void WriteValue(Json& j, int32_t v, WriteContext& ctx);
void WriteValue(Json& j, int64_t v, WriteContext& ctx);
void WriteValue(Json& j, uint32_t v, WriteContext& ctx);
void WriteValue(Json& j, float v, WriteContext& ctx);
void WriteValue(Json& j, double v, WriteContext& ctx);
void WriteValue(Json& j, const std::string& v, WriteContext& ctx);
void WriteValue(Json& j, const glm::vec2& v, WriteContext& ctx);
void WriteValue(Json& j, const glm::vec3& v, WriteContext& ctx);
void WriteValue(Json& j, const glm::vec4& v, WriteContext& ctx);
void WriteValue(Json& j, const glm::quat& v, WriteContext& ctx);

// References inside a hierarchy.
std::optional<std::string> ReadRefPath(const Json& j, ReadContext& ctx, std::string_view field);
std::optional<size_t> ReadExternalIndex(const Json& j);
Transform* ResolvePath(Transform* root, const std::string& path);
void WriteRef(Json& j, const Object* target, const Transform* targetTransform, WriteContext& ctx);

// The resource path of a resource in the running world's cache (engine/assets/Resources.h); empty
// when it was not loaded through it, has been unloaded, or there is no runtime.
std::string ResourcePathOf(const void* resource);
void ReadResourcePath(const Json& j, std::string& path, ReadContext& ctx);

// --- fields -------------------------------------------------------------------------------------
struct FieldInfo {
    std::string name;
    // `object` points at the reflected type (a Component* for components, else the struct itself).
    std::function<void(void* object, const Json&, ReadContext&)> read;
    std::function<void(const void* object, Json&, WriteContext&)> write;
};

class Reflector {
public:
    explicit Reflector(std::vector<FieldInfo>& fields) : fields_(fields) {}
    template <class C, class F>
    void Field(std::string name, F C::*member);

private:
    std::vector<FieldInfo>& fields_;
};

template <class T>
concept Reflected = requires(Reflector& r) {
    T::Reflect(r);
};
template <class T>
concept LoadableResource = requires(const std::string& path) {
    { T::LoadResource(path) } -> std::convertible_to<std::shared_ptr<T>>;
};

template <class C>
C* ReflectTarget(void* object) {
    if constexpr (std::is_base_of_v<Component, C>)
        return dynamic_cast<C*>(static_cast<Component*>(object));
    else
        return static_cast<C*>(object);
}
template <class C>
const C* ReflectTarget(const void* object) {
    return ReflectTarget<C>(const_cast<void*>(object));
}

template <class E>
requires std::is_enum_v<E>
void ReadValue(const Json& j, E& out, ReadContext& ctx) {
    int64_t v = static_cast<int64_t>(out);
    ReadValue(j, v, ctx);
    out = static_cast<E>(v);
}
template <class E>
requires std::is_enum_v<E>
void WriteValue(Json& j, E v, WriteContext& ctx) {
    WriteValue(j, static_cast<int64_t>(v), ctx);
}

template <Reflected T>
void ReadValue(const Json& j, T& out, ReadContext& ctx);
template <Reflected T>
void WriteValue(Json& j, const T& v, WriteContext& ctx);

template <class T>
void ReadValue(const Json& j, std::vector<T>& out, ReadContext& ctx) {
    if (!JsonIsArray(j)) {
        ctx.Error("", "expected a list");
        return;
    }
    out.clear();
    out.resize(JsonSize(j));
    for (size_t i = 0; i < out.size(); ++i) {
        if constexpr (std::is_same_v<T, bool>) {
            bool b = false;
            ReadValue(JsonAt(j, i), b, ctx);
            out[i] = b;
        } else {
            ReadValue(JsonAt(j, i), out[i], ctx);
        }
    }
}
template <class T>
void WriteValue(Json& j, const std::vector<T>& v, WriteContext& ctx) {
    JsonMakeArray(j);
    for (const auto& item : v) WriteValue(JsonPushBack(j), static_cast<const T&>(item), ctx);
}

template <class T>
void ReadValue(const Json& j, Ref<T>& out, ReadContext& ctx) {
    out.Reset();
    if (JsonIsNull(j)) return;
    if (auto index = ReadExternalIndex(j)) {
        if (ctx.externals && *index < ctx.externals->size())
            out = dynamic_cast<T*>((*ctx.externals)[*index].Get());
        return;
    }
    auto path = ReadRefPath(j, ctx, "");
    if (!path) return;
    Transform* root = ctx.root;
    ReadContext* context = &ctx;
    ctx.fixups.push_back([&out, root, p = *path, context] {
        Transform* t = ResolvePath(root, p);
        T* target = nullptr;
        if (t) {
            if constexpr (std::is_same_v<T, SceneObject>)
                target = t->GetSceneObject();
            else
                target = t->GetSceneObject()->template GetComponent<T>();
        }
        if (!target) context->Error(p, "reference does not name an object with that component");
        out = target;
    });
}
template <class T>
void WriteValue(Json& j, const Ref<T>& v, WriteContext& ctx) {
    T* target = v.Get();
    if (!target) return JsonSetNull(j);
    const Transform* t = nullptr;
    if constexpr (std::is_same_v<T, SceneObject>)
        t = target->GetTransform();
    else
        t = target->GetTransform();
    WriteRef(j, target, t, ctx);
}

template <LoadableResource T>
void ReadValue(const Json& j, std::shared_ptr<T>& out, ReadContext& ctx) {
    std::string path;
    ReadResourcePath(j, path, ctx);
    out = path.empty() ? nullptr : T::LoadResource(path);
    if (!path.empty() && !out) ctx.Error(path, "resource not found");
}
template <LoadableResource T>
void WriteValue(Json& j, const std::shared_ptr<T>& v, WriteContext& ctx) {
    std::string path = v ? ResourcePathOf(v.get()) : std::string();
    if (path.empty()) return JsonSetNull(j);
    WriteValue(j, path, ctx);
}

void ReadFields(const std::vector<FieldInfo>& fields, void* object, const Json& j, ReadContext& ctx);
void WriteFields(const std::vector<FieldInfo>& fields, const void* object, Json& j, WriteContext& ctx);

template <Reflected T>
const std::vector<FieldInfo>& FieldsOf() {
    static const std::vector<FieldInfo> fields = [] {
        std::vector<FieldInfo> f;
        Reflector r(f);
        T::Reflect(r);
        return f;
    }();
    return fields;
}

template <Reflected T>
void ReadValue(const Json& j, T& out, ReadContext& ctx) {
    if (!JsonIsObject(j)) return ctx.Error("", "expected an object");
    ReadFields(FieldsOf<T>(), &out, j, ctx);
}
template <Reflected T>
void WriteValue(Json& j, const T& v, WriteContext& ctx) {
    JsonMakeObject(j);
    WriteFields(FieldsOf<T>(), &v, j, ctx);
}

template <class C, class F>
void Reflector::Field(std::string name, F C::*member) {
    FieldInfo info;
    info.name = std::move(name);
    info.read = [member](void* object, const Json& j, ReadContext& ctx) {
        if (C* c = ReflectTarget<C>(object)) ReadValue(j, c->*member, ctx);
    };
    info.write = [member](const void* object, Json& j, WriteContext& ctx) {
        if (const C* c = ReflectTarget<C>(object)) WriteValue(j, c->*member, ctx);
    };
    for (auto& existing : fields_)
        if (existing.name == info.name) {
            existing = std::move(info);  // a derived type redefines a base field
            return;
        }
    fields_.push_back(std::move(info));
}

}  // namespace Engine
