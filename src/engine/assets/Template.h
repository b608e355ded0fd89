#pragma once
// Template: a parsed JSON hierarchy of scene objects, loaded from "<path>.json" in the data folder and
// cached; Instantiate builds a fresh copy. The format:
//
//   { "name": "GetCoinsView", "active": true, "tag": "",
//     "rect": { "anchorMin": [0,0], "anchorMax": [1,1], "pivot": [0.5,0.5], "pos": [0,0], "size": [0,0] },
//     "transform": { "position": [0,0,0], "rotation": [0,0,0], "scale": [1,1,1] },
//     "components": [ { "type": "Image", "color": "#000000B0" }, ... ],
//     "children": [ ... the same form ... ] }
//
// An object with "rect" gets a RectTransform, otherwise a plain Transform (rotation in Euler degrees;
// "rect" may also hold rotation and scale). "size" is the size delta. Component fields are those of
// the type's Reflect, and "enabled": false leaves a component switched off; "@path" references resolve
// inside the new copy. An entry may instead be
// { "template": "View/Other", ... } to nest another template, its "name", "active", "rect",
// "transform" replacing the nested root's, and its "components" setting fields of the nested root's
// components of the same type (adding those it lacks).
//
// Objects are fully built (fields set, references resolved) before any of them wakes; then the copy
// is placed and Awake/OnEnable run parent before children. Errors (unknown template or type, bad
// field) are logged naming the template and object; an unknown template or type gives no object.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/assets/FieldCodec.h"
#include "engine/core/SceneObject.h"

namespace Engine {

class Scene;

class Template {
public:
    Template(std::string path, std::unique_ptr<Json> root);
    ~Template();
    const std::string& Path() const { return path_; }
    const Json& Root() const { return *root_; }
    // The name of the root object (what a copy is called).
    std::string Name() const;
    // The name of an object whose entry gives none.
    static constexpr const char* kDefaultObjectName = "Object";

    // Parses JSON text into a template; nullptr with a logged error naming `path` when malformed.
    static std::shared_ptr<Template> Parse(std::string_view text, std::string path);
    static std::shared_ptr<Template> LoadResource(const std::string& path);
    static std::shared_ptr<Template> ReadResource(const std::string& path);

private:
    std::string path_;
    std::unique_ptr<Json> root_;
};

// A new copy of the template under `parent` (or a root of the active scene); nullptr on errors.
SceneObject* Instantiate(const Template& source, Transform* parent = nullptr);
// Loads the template by resource path first.
SceneObject* Instantiate(const std::string& templatePath, Transform* parent = nullptr);
// A copy of a live object and its children, fields included; references into the copied hierarchy
// point into the copy, other references are kept.
SceneObject* Instantiate(const SceneObject& original, Transform* parent = nullptr);
template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T& originalComponent,
                                                        Transform* parent = nullptr) {
    SceneObject* copy = Instantiate(*originalComponent.GetSceneObject(), parent);
    return copy ? copy->template GetComponent<T>() : nullptr;
}

// Builds one entry of a scene file (inline object or template reference) as a root of `scene`.
SceneObject* InstantiateEntry(const Json& entry, Scene& scene, const std::string& where);
// The JSON form of a live object (the template format above); Ref fields outside it go to `externals`.
void SerializeObject(const SceneObject& object, Json& out, WriteContext& ctx);

}  // namespace Engine
