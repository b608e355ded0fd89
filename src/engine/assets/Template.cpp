/*
 * Turns template JSON into live object hierarchies, and live objects back into such JSON in order
 * to copy them. Each Instantiate form gives a Builder some JSON; the Builder creates detached
 * objects, fills in their fields, resolves references last and returns nothing if any part of the
 * structure failed. PlaceCopy then puts the result under its parent or scene, lays it out and
 * activates it. Copying a live object takes the same road, with SerializeObject writing the JSON
 * first and a list of outside targets shared between writer and builder.
 */
#include "engine/assets/Template.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/io/Files.h"
#include "engine/io/JsonText.h"

namespace Engine {

Template::Template(std::string path, std::unique_ptr<Json> root)
    : path_(std::move(path)), root_(std::move(root)) {}
Template::~Template() = default;

// Accepts only an object at the top, which Name() and the Builder rely on. The path is not opened
// here; it serves messages and the check for templates that contain themselves.
std::shared_ptr<Template> Template::Parse(std::string_view text, std::string path) {
    Result<Json> parsed = ParseJson(text);
    if (!parsed) {
        Log::Error("template \"" + path + "\" is not a JSON object: " + parsed.error);
        return nullptr;
    }
    if (!parsed->is_object()) {
        Log::Error("template \"" + path + "\" is not a JSON object");
        return nullptr;
    }
    return std::make_shared<Template>(std::move(path), std::make_unique<Json>(std::move(parsed).Take()));
}

std::string Template::Name() const {
    auto it = root_->find("name");
    return it != root_->end() && it->is_string() ? it->get<std::string>() : std::string(kDefaultObjectName);
}

std::shared_ptr<Template> Template::LoadResource(const std::string& path) {
    return Resources::Load<Template>(path);
}

std::shared_ptr<Template> Template::ReadResource(const std::string& path) {
    std::string file = Resources::FindFile(path, {".json"});
    if (file.empty()) {
        Log::Error("template \"" + path + "\" not found in the data folder");
        return nullptr;
    }
    Result<std::string> text = Files::ReadText(file);
    if (!text) {
        Log::Error("template \"" + path + "\" could not be read: " + text.error);
        return nullptr;
    }
    return Parse(*text, path);
}

namespace {

// An absent key leaves `out` alone. The field name is cleared afterwards, not restored, so this
// suits top-level keys and not fields inside a reflected type.
template <class V>
void ReadIf(const Json& j, const char* key, V& out, ReadContext& ctx) {
    if (auto it = j.find(key); it != j.end()) {
        ctx.field = key;
        ReadValue(*it, out, ctx);
        ctx.field.clear();
    }
}

// Values start from what the object has now, so a node that overrides a nested template changes
// just the keys it lists. If both "rect" and "transform" are present, the second is applied on top
// of the first.
void ApplyTransform(SceneObject& object, const Json& node, ReadContext& ctx) {
    Transform* t = object.GetTransform();
    if (auto it = node.find("rect"); it != node.end() && it->is_object()) {
        // Anchors, pivot, size and position need a RectTransform; rotation and scale below apply
        // to either kind.
        if (auto* r = dynamic_cast<RectTransform*>(t)) {
            ReadIf(*it, "anchorMin", r->anchorMin, ctx);
            ReadIf(*it, "anchorMax", r->anchorMax, ctx);
            ReadIf(*it, "pivot", r->pivot, ctx);
            ReadIf(*it, "size", r->sizeDelta, ctx);
            glm::vec2 pos = r->AnchoredPosition();
            ReadIf(*it, "pos", pos, ctx);
            r->SetAnchoredPosition(pos);
        }
        glm::vec3 rotation = t->LocalEulerAngles(), scale = t->LocalScale();
        // Without the key the stored rotation is not touched, which spares it a trip through Euler
        // angles and back.
        if (it->contains("rotation")) {
            ReadIf(*it, "rotation", rotation, ctx);
            t->SetLocalEulerAngles(rotation);
        }
        ReadIf(*it, "scale", scale, ctx);
        t->SetLocalScale(scale);
    }
    if (auto it = node.find("transform"); it != node.end() && it->is_object()) {
        glm::vec3 position = t->LocalPosition(), rotation(0.0f), scale = t->LocalScale();
        ReadIf(*it, "position", position, ctx);
        t->SetLocalPosition(position);
        if (it->contains("rotation")) {
            ReadIf(*it, "rotation", rotation, ctx);
            t->SetLocalEulerAngles(rotation);
        }
        ReadIf(*it, "scale", scale, ctx);
        t->SetLocalScale(scale);
    }
}

// Goes from parent to children. A plain Transform has no layout of its own, but its children are
// still visited.
void ApplyLayoutTree(Transform* t) {
    if (auto* r = dynamic_cast<RectTransform*>(t)) r->ApplyLayout();
    for (int i = 0; i < t->ChildCount(); ++i) ApplyLayoutTree(t->GetChild(i));
}

// How deep objects may nest (children and nested templates together): far beyond any real view, and
// shallow enough that a hostile file cannot exhaust the stack.
constexpr int kMaxDepth = 200;

// Builds a detached hierarchy from JSON; nothing wakes until the finished copy is placed.
class Builder {
public:
    // Only the pointer to `externals` is kept, so the list must outlive the builder.
    Builder(std::string source, const std::vector<Ref<Object>>* externals) : source_(std::move(source)) {
        ctx_.externals = externals;
    }

    std::unique_ptr<SceneObject> BuildRoot(const Json& node) {
        auto root = Build(node, nullptr, "", 0);
        // References wait until here so that a field can name an object built after it.
        for (auto& fix : ctx_.fixups) fix();
        ctx_.fixups.clear();
        // A structural failure anywhere discards the whole hierarchy. Field errors are only
        // counted in ctx_ and logged, so a template with a mistyped field is still built.
        if (failed_) return nullptr;
        return root;
    }

private:
    // A builder of a nested template, one level deeper in the same hierarchy.
    Builder(const Builder& outer, std::string source, int depth)
        : Builder(std::move(source), outer.ctx_.externals) {
        // The nested builder shares the outside targets and the chain of sources, but gets its own
        // ReadContext: "@" inside a nested template means that template's root.
        chain_ = outer.chain_;
        chain_.push_back(outer.source_);
        outerDepth_ = depth;
    }

    // With a parent, ownership passes to it and the returned pointer is null even on success. The
    // loop over children therefore ignores the result, and failures travel through failed_.
    std::unique_ptr<SceneObject> Build(const Json& node, Transform* parent, const std::string& path,
                                       int depth) {
        if (!node.is_object()) return Fail("an entry of " + Where(path) + " is not a JSON object");
        // A template used at depth 3 of the outermost one starts with outerDepth_ 4, so its
        // grandchild is tested as 4 + 2 = 6. A sum of 200 passes and 201 is refused.
        if (outerDepth_ + depth > kMaxDepth)
            return Fail(Where(path) + " nests objects more than " + std::to_string(kMaxDepth) + " deep");
        // Such a node is a use of another template: its name, active, tag, rect, transform and
        // components are applied over what that template built.
        if (auto it = node.find("template"); it != node.end())
            return BuildNested(node, *it, parent, path, depth);
        std::string name = Template::kDefaultObjectName;
        if (auto it = node.find("name"); it != node.end()) {
            if (!it->is_string())
                return Fail("\"name\" of an entry of " + Where(path) + " must be a text, not " +
                            DumpJson(*it));
            name = it->get<std::string>();
        }
        // The kind of transform is chosen at creation, so a child without "rect" still gets a rect
        // transform below a parent that has one.
        bool rect = node.contains("rect") || (parent && dynamic_cast<RectTransform*>(parent));
        auto owned = SceneObject::MakeDetached(name, rect ? TransformKind::Rect : TransformKind::Plain);
        SceneObject* object = owned.get();
        if (parent) SceneObject::Place(std::move(owned), parent);
        // The first object made is the root that "@" paths start from, so this must be set before
        // any component is read.
        if (!ctx_.root) ctx_.root = object->GetTransform();
        // This path is for messages and begins with the root's own name, unlike "@" paths, which
        // are relative to the root.
        std::string here = path.empty() ? name : path + "/" + name;
        ApplyCommon(*object, node, here);
        if (auto it = node.find("components"); it != node.end()) AddComponents(*object, *it, here);
        if (auto it = node.find("children"); it != node.end()) {
            if (!it->is_array()) return Fail("\"children\" of " + Where(here) + " must be a list");
            for (const auto& child : *it) Build(child, object->GetTransform(), here, depth + 1);
        }
        return owned;
    }

    // Builds the named template completely, with its references resolved, and only then applies
    // this node's overrides. References in those overrides are relative to the outer root.
    std::unique_ptr<SceneObject> BuildNested(const Json& node, const Json& ref, Transform* parent,
                                             const std::string& path, int depth) {
        if (!ref.is_string()) return Fail("\"template\" of " + Where(path) + " must be a resource path");
        auto nested = Template::LoadResource(ref.get<std::string>());
        if (!nested)
            return Fail("template \"" + ref.get<std::string>() + "\" used by " + Where(path) + " is missing");
        // Checked before building, because a template that contains itself would otherwise recurse
        // until the depth limit.
        if (UsesItself(nested->Path()))
            return Fail("template \"" + nested->Path() + "\" used by " + Where(path) + " contains itself");
        if (auto it = node.find("name"); it != node.end() && !it->is_string())
            return Fail("\"name\" of an entry of " + Where(path) + " must be a text, not " + DumpJson(*it));
        // One more than this node's own depth in the whole hierarchy, so nesting through templates
        // counts towards the same limit as nesting through children.
        Builder inner(*this, "template " + nested->Path(), outerDepth_ + depth + 1);
        auto owned = inner.BuildRoot(nested->Root());
        if (!owned)
            return Fail("template \"" + nested->Path() + "\" used by " + Where(path) + " failed to build");
        SceneObject* object = owned.get();
        if (parent) SceneObject::Place(std::move(owned), parent);
        if (!ctx_.root) ctx_.root = object->GetTransform();
        if (auto it = node.find("name"); it != node.end() && it->is_string())
            object->SetName(it->get<std::string>());
        // Uses the object's name, as the node may give none and keep the one from the template.
        std::string here = path.empty() ? object->Name() : path + "/" + object->Name();
        ApplyCommon(*object, node, here);
        if (auto it = node.find("components"); it != node.end()) OverrideComponents(*object, *it, here);
        return owned;
    }

    // Must run before the components are read, since it sets the location that their error
    // messages carry. A value of the wrong type is logged and the object's present one is set
    // again.
    void ApplyCommon(SceneObject& object, const Json& node, const std::string& here) {
        ctx_.where = Where(here);
        if (node.contains("active")) {
            bool active = object.ActiveSelf();
            ReadIf(node, "active", active, ctx_);
            object.SetActive(active);
        }
        if (node.contains("tag")) {
            std::string tag = object.Tag();
            ReadIf(node, "tag", tag, ctx_);
            object.SetTag(tag);
        }
        ApplyTransform(object, node, ctx_);
    }

    void AddComponents(SceneObject& object, const Json& list, const std::string& here) {
        if (!list.is_array()) return (void)Fail("\"components\" of " + Where(here) + " must be a list");
        for (const auto& entry : list) {
            const TypeInfo* info = FindType(entry, here);
            // FindType has already logged the reason and marked the build as failed; going on lets
            // one run report every bad entry.
            if (!info) continue;
            // The component is attached first and filled in place, because a reference field
            // leaves behind a fixup that writes to that very field later.
            ReadComponent(*info, object.Attach(info->create(), info->type), entry);
        }
    }

    // Changes components that the nested template already has, and attaches a new one only where
    // no component of that type exists.
    void OverrideComponents(SceneObject& object, const Json& list, const std::string& here) {
        if (!list.is_array()) return (void)Fail("\"components\" of " + Where(here) + " must be a list");
        for (const auto& entry : list) {
            const TypeInfo* info = FindType(entry, here);
            if (!info) continue;
            Component* target = nullptr;
            for (auto& c : object.Components()) {
                const Component& component = *c;
                // The match is on the exact type, so a derived component does not answer to its
                // base's name. Among several of the same type the last one is taken.
                if (std::type_index(typeid(component)) == info->type) target = c.get();
            }
            if (!target) target = object.Attach(info->create(), info->type);
            ReadComponent(*info, target, entry);
        }
    }

    // The fields of a component entry and its own switch ("enabled"; copies of live objects write it).
    void ReadComponent(const TypeInfo& info, Component* component, const Json& entry) {
        ReadFields(info.fields, component, entry, ctx_);
        if (auto it = entry.find("enabled"); it != entry.end() && it->is_boolean())
            component->SetEnabled(it->get<bool>());
    }

    const TypeInfo* FindType(const Json& entry, const std::string& here) {
        if (!entry.is_object()) return NoType("a component of " + Where(here) + " is not a JSON object");
        auto it = entry.find("type");
        if (it == entry.end()) return NoType("a component of " + Where(here) + " has no \"type\"");
        if (!it->is_string())
            return NoType("\"type\" of a component of " + Where(here) + " must be a text, not " +
                          DumpJson(*it));
        const std::string& type = it->get_ref<const std::string&>();
        // Component types come from the current world's registry, so they must be registered there
        // before a template that uses them is built.
        const TypeInfo* info = World::Current()->Types().Find(type);
        if (!info) return NoType("unknown component type \"" + type + "\" on " + Where(here));
        return info;
    }

    // Whether the template at `path` is already being built further out (it would nest forever).
    bool UsesItself(const std::string& path) const {
        const std::string source = "template " + path;
        // Compares the same "template <path>" text that the builders are given as their source. If
        // A uses B and B uses A, the builder of B has A in its chain and refuses it.
        return source_ == source || std::find(chain_.begin(), chain_.end(), source) != chain_.end();
    }

    const TypeInfo* NoType(const std::string& message) {
        Fail(message);
        return nullptr;
    }

    // Returns null so that a builder method can log, mark the failure and leave in one statement;
    // void methods discard the result.
    std::unique_ptr<SceneObject> Fail(const std::string& message) {
        Log::Error(message);
        failed_ = true;
        return nullptr;
    }

    std::string Where(const std::string& path) const {
        return source_ + (path.empty() ? std::string() : ", object " + path);
    }

    // Opens every message and is also what UsesItself compares, so the wording given to a
    // template's builder must stay in step with that method.
    std::string source_;
    std::vector<std::string> chain_;  // sources of the templates this one is nested in, outermost first
    int outerDepth_ = 0;              // how deep this template's root sits in the whole hierarchy
    // Fixups hold this object's address, so they have to run while the builder is alive and in
    // place.
    ReadContext ctx_;
    bool failed_ = false;
};

// Gives null for a failed build, so callers need no check of their own before passing the result
// on.
SceneObject* PlaceCopy(std::unique_ptr<SceneObject> copy, Transform* parent, Scene* scene) {
    if (!copy) return nullptr;
    // Lay the copy out in its final place before anything in it wakes.
    bool active = copy->ActiveSelf();
    copy->SetActive(false);
    SceneObject* placed = SceneObject::Place(std::move(copy), parent, scene);
    ApplyLayoutTree(placed->GetTransform());
    // Restores the switch the copy was built with: one that is inactive in its template stays
    // inactive.
    placed->SetActive(active);
    return placed;
}

}  // namespace

SceneObject* Instantiate(const Template& source, Transform* parent) {
    // With no list of outside targets, a {"$ref": n} in a template file reads as a null reference.
    Builder builder("template " + source.Path(), nullptr);
    return PlaceCopy(builder.BuildRoot(source.Root()), parent, nullptr);
}

SceneObject* Instantiate(const std::string& templatePath, Transform* parent) {
    auto source = Template::LoadResource(templatePath);
    return source ? Instantiate(*source, parent) : nullptr;
}

// Copies by writing the original to JSON and building from that. References within the hierarchy
// lead to the copy's own objects, while those to outside objects keep their targets through
// `externals`.
SceneObject* Instantiate(const SceneObject& original, Transform* parent) {
    Json json;
    std::vector<Ref<Object>> externals;
    WriteContext wctx{original.GetTransform(), &externals};
    SerializeObject(original, json, wctx);
    Builder builder("copy of " + original.Name(), &externals);
    return PlaceCopy(builder.BuildRoot(json), parent, nullptr);
}

// `where` takes the place of a template name at the start of error messages.
SceneObject* InstantiateEntry(const Json& entry, Scene& scene, const std::string& where) {
    Builder builder(where, nullptr);
    return PlaceCopy(builder.BuildRoot(entry), nullptr, &scene);
}

// Replaces whatever `out` held. The recursion passes the same context down, so ctx.root stays at
// the top of the copied hierarchy and reference paths are written from there.
void SerializeObject(const SceneObject& object, Json& out, WriteContext& ctx) {
    out = Json::object();
    out["name"] = object.Name();
    if (!object.ActiveSelf()) out["active"] = false;
    if (!object.Tag().empty()) out["tag"] = object.Tag();
    Transform* t = object.GetTransform();
    // Transform values hold no references, so an empty context is enough for them.
    WriteContext plain;
    if (auto* r = dynamic_cast<RectTransform*>(t)) {
        Json& rect = out["rect"];
        WriteValue(rect["anchorMin"], r->anchorMin, plain);
        WriteValue(rect["anchorMax"], r->anchorMax, plain);
        WriteValue(rect["pivot"], r->pivot, plain);
        WriteValue(rect["pos"], r->AnchoredPosition(), plain);
        WriteValue(rect["size"], r->sizeDelta, plain);
        WriteValue(rect["rotation"], t->LocalEulerAngles(), plain);
        WriteValue(rect["scale"], t->LocalScale(), plain);
    } else {
        Json& tr = out["transform"];
        WriteValue(tr["position"], t->LocalPosition(), plain);
        WriteValue(tr["rotation"], t->LocalEulerAngles(), plain);
        WriteValue(tr["scale"], t->LocalScale(), plain);
    }
    Json& components = out["components"] = Json::array();
    const TypeRegistry& types = World::Current()->Types();
    for (auto& c : object.Components()) {
        // The transform is already written above as "rect" or "transform"; components about to be
        // destroyed are not carried into the copy.
        if (c.get() == t || c->IsDestroyRequested()) continue;
        const TypeInfo* info = types.Of(*c);
        if (!info) {
            Log::Warning("a component of \"" + object.Name() + "\" has no registered type and is not copied");
            continue;
        }
        Json entry = {{"type", info->name}};
        WriteFields(info->fields, c.get(), entry, ctx);
        if (!c->Enabled()) entry["enabled"] = false;
        components.push_back(std::move(entry));
    }
    // Adding this key may move the members of `out`, so `components` must not be used from here
    // on.
    Json& children = out["children"] = Json::array();
    for (const Transform* child : object.GetTransform()->Children())
        if (!child->GetSceneObject()->IsDestroyRequested())
            SerializeObject(*child->GetSceneObject(), children.emplace_back(), ctx);
}

}  // namespace Engine
