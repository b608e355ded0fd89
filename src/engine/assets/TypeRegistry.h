#pragma once
// TypeRegistry: the component types that templates and scenes may name. Each game folder registers
// its types explicitly (RegisterXxxComponents(TypeRegistry&)); nothing registers itself at static
// initialisation. A type's fields come from its static Reflect(Reflector&) function, when it has one.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/assets/FieldCodec.h"

namespace Engine {

class Component;

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;  // own fields and those of reflected bases, in declaration order
    const FieldInfo* FindField(std::string_view field) const;
};

class TypeRegistry {
public:
    TypeRegistry();
    // Registers T under `name`; registering the same name twice replaces the earlier entry.
    template <class T>
    void Add(std::string name);
    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    // The registered info of a live component's most derived registered type.
    const TypeInfo* Of(const Component& component) const;
    std::vector<std::string> Names() const;

private:
    void Insert(TypeInfo info);
    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::string, TypeInfo*> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
};

template <class T>
void TypeRegistry::Add(std::string name) {
    TypeInfo info;
    info.name = std::move(name);
    info.type = typeid(T);
    info.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    if constexpr (requires(Reflector & r) { T::Reflect(r); }) {
        Reflector reflector(info.fields);
        T::Reflect(reflector);
    }
    Insert(std::move(info));
}

}  // namespace Engine
