#pragma once
// UIType: which view a context opens. A view comes either from a resource path ("View/ShopView") or
// from a template handed over as an object (the hub's views). Two UITypes are equal when path, name,
// template and random suffix are all equal; UIManager keeps one live view object per UIType, so
// contexts of one view type share their view object unless `multiplePush` gave them different
// random suffixes.
#include <cstddef>
#include <memory>
#include <string>

namespace Engine {
class Template;
}

namespace TorviGame {

class UIType {
public:
    // A path-based view: Name is the text after the last "/" of `path` (the whole path without one).
    explicit UIType(std::string path, bool multiplePush = false);
    // A template-based view: Name is the template's object name, Path stays empty.
    explicit UIType(std::shared_ptr<const Engine::Template> obj, bool multiplePush = false);

    // Resource path of the view template; empty for template-based views.
    const std::string& Path() const { return path_; }
    // Name given to the view object.
    const std::string& Name() const { return name_; }
    // "path : <Path> name : <Name>".
    std::string ToString() const;

    bool operator==(const UIType& other) const = default;

    bool MultiplePush() const { return multiplePush_; }
    // Draws another random suffix (multiple-push types only): the view stack uses it so that two
    // open copies never meet on one view object.
    void RedrawSuffix();

    std::shared_ptr<const Engine::Template> viewTemplate;  // null for path-based views
    // Empty, or with multiplePush a random text of 0 to 5 characters that keeps several open copies
    // of one view apart (equal draws share a view object).
    std::string randomString;

private:
    std::string path_;
    std::string name_;
    bool multiplePush_ = false;
};

}  // namespace TorviGame

template <>
struct std::hash<TorviGame::UIType> {
    size_t operator()(const TorviGame::UIType& type) const noexcept;
};
