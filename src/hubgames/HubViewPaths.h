#pragma once
// HubViewPaths: the resource path that one of the hub's view template fields holds: the field
// "fooViewPrefab" names "Hub/Views/FooView". For hosts that stand in for the hub scene.
#include <string>
#include <string_view>

namespace HubViewPaths {

// The path of `field`, or "" when the field is not of the form "<name>Prefab".
std::string ForField(std::string_view field);

}  // namespace HubViewPaths
