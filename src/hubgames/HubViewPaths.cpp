/*
 * Cuts the suffix off a field name, capitalises the first letter and puts the views folder in
 * front.
 */
#include "hubgames/HubViewPaths.h"

#include <cctype>

namespace HubViewPaths {

std::string ForField(std::string_view field) {
    constexpr std::string_view suffix = "Prefab";
    // The <= also turns away a bare "Prefab", so name[0] below exists.
    if (field.size() <= suffix.size() || field.substr(field.size() - suffix.size()) != suffix) return {};
    std::string name(field.substr(0, field.size() - suffix.size()));
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return "Hub/Views/" + name;
}

}  // namespace HubViewPaths
