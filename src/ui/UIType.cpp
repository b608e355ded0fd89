/*
 * Builds the values that identify a view and hashes them, so that a UIType can serve as the key of
 * UIManager's map. The optional random suffix is part of that identity: redrawing it usually makes
 * the object a different key, while entries stored under the old suffix stay where they are.
 */
#include "ui/UIType.h"

#include <nlohmann/json.hpp>

#include "engine/assets/Template.h"
#include "engine/core/Random.h"
#include "framework/Utility.h"

namespace TorviGame {
namespace {

constexpr int kLongestSuffix = 5;

std::string RandomSuffix(bool multiplePush) {
    if (!multiplePush) return {};
    // The upper bound is exclusive, so 5 + 1 gives lengths 0 to 5. Length 0 gives the same empty
    // suffix as a type without multiplePush.
    int length = Engine::Random::Range(0, kLongestSuffix + 1);
    return Utility::GetRnd(length, true, true, true, true);
}

std::string AfterLastSlash(const std::string& path) {
    size_t slash = path.rfind('/');
    // "View/ShopView" gives "ShopView", and a path ending in a slash gives an empty name.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// The name is taken from path_, not from the parameter, which has been moved from by then. This
// relies on path_ being declared before name_ in the class.
UIType::UIType(std::string path, bool multiplePush)
    : randomString(RandomSuffix(multiplePush)),
      path_(std::move(path)),
      name_(AfterLastSlash(path_)),
      multiplePush_(multiplePush) {}

UIType::UIType(std::shared_ptr<const Engine::Template> obj, bool multiplePush)
    : viewTemplate(std::move(obj)), randomString(RandomSuffix(multiplePush)), multiplePush_(multiplePush) {
    if (viewTemplate) name_ = viewTemplate->Name();
}

void UIType::RedrawSuffix() {
    randomString = RandomSuffix(multiplePush_);
}

std::string UIType::ToString() const {
    return "path : " + path_ + " name : " + name_;
}

}  // namespace TorviGame

// multiplePush_ takes part in equality but not in the hash. Equal types still hash alike, and two
// that differ only in that flag merely share a hash value.
size_t std::hash<TorviGame::UIType>::operator()(const TorviGame::UIType& type) const noexcept {
    size_t h = std::hash<std::string>()(type.Path());
    auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    mix(std::hash<std::string>()(type.Name()));
    mix(std::hash<const void*>()(type.viewTemplate.get()));
    mix(std::hash<std::string>()(type.randomString));
    return h;
}
