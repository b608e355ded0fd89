/*
 * Keeps component types findable both by name and by C++ type. types_ owns the entries, while
 * byName_ and byType_ hold plain pointers into it, so a change must keep all three in step.
 */
#include "engine/assets/TypeRegistry.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"

namespace Engine {

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    for (const auto& f : fields)
        if (f.name == field) return &f;
    return nullptr;
}

TypeRegistry::TypeRegistry() {
    Add<Transform>("Transform");
    Add<RectTransform>("RectTransform");
}

void TypeRegistry::Insert(TypeInfo info) {
    auto owned = std::make_unique<TypeInfo>(std::move(info));
    TypeInfo* raw = owned.get();
    // For a name already taken, the old type key is erased before the old entry, because the key
    // is read from that entry.
    if (auto it = byName_.find(raw->name); it != byName_.end()) {
        byType_.erase(it->second->type);
        std::erase_if(types_, [&](const auto& t) { return t.get() == it->second; });
    }
    byName_[raw->name] = raw;
    byType_[raw->type] = raw;
    types_.push_back(std::move(owned));
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Of(const Component& component) const {
    // typeid gives the exact dynamic type, so an unregistered subclass yields nullptr even when
    // its base is registered.
    return Find(std::type_index(typeid(component)));
}

std::vector<std::string> TypeRegistry::Names() const {
    std::vector<std::string> names;
    for (const auto& t : types_) names.push_back(t->name);
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace Engine
