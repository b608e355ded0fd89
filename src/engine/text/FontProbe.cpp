/*
 * Tells whether one of several font families is installed by asking fontconfig for its best match
 * and comparing names. Families are tried in order and the first hit ends the search. A probe set
 * through SetOverride answers instead, and fontconfig is then not asked at all.
 */
#include "engine/text/FontProbe.h"

#include <fontconfig/fontconfig.h>

#include <cstring>

namespace Engine {
namespace {
// A function-local static is built on first use, so the override can be set even during static
// initialisation.
std::function<bool(const std::vector<std::string>&)>& Override() {
    static std::function<bool(const std::vector<std::string>&)> probe;
    return probe;
}

// fontconfig always substitutes some font; only a match whose family is the one asked for counts.
bool FamilyInstalled(const std::string& family) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    if (!pattern) return false;
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    bool found = false;
    if (match) {
        FcChar8* name = nullptr;
        // A font may list several family names; the case is ignored. The name points into match,
        // so it is compared before match is destroyed.
        for (int i = 0; !found && FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i)
            found = strcasecmp(reinterpret_cast<const char*>(name), family.c_str()) == 0;
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return found;
}
}  // namespace

bool FontProbe::AnyAvailable(const std::vector<std::string>& families) {
    if (Override()) return Override()(families);
    if (!FcInit()) return false;
    for (const auto& family : families)
        if (FamilyInstalled(family)) return true;
    return false;
}

void FontProbe::SetOverride(std::function<bool(const std::vector<std::string>&)> probe) {
    Override() = std::move(probe);
}

}  // namespace Engine
