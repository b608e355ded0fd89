#include "engine/text/FontProbe.h"

#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <string>

#include "engine/core/World.h"
#include "engine/core/WorldSystem.h"

namespace Engine {
namespace {
// The running world's replacement of the probe, while a test has set one.
struct FontProbeOverride : WorldSystem {
    std::function<bool(std::string_view)> probe;
};

// A listed font the renderer can open: an outline font whose file is still there (the font cache
// may be older than the folder).
bool Usable(FcPattern* font) {
    FcBool scalable = FcFalse;
    FcChar8* file = nullptr;
    return FcPatternGetBool(font, FC_SCALABLE, 0, &scalable) == FcResultMatch && scalable &&
           FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch && file &&
           access(reinterpret_cast<const char*>(file), R_OK) == 0;
}

bool InstalledFontCovers(const std::string& tag) {
    FcPattern* pattern = FcPatternCreate();
    FcLangSet* languages = FcLangSetCreate();
    FcLangSetAdd(languages, reinterpret_cast<const FcChar8*>(tag.c_str()));
    FcPatternAddLangSet(pattern, FC_LANG, languages);  // copies the set
    FcLangSetDestroy(languages);
    FcObjectSet* fields = FcObjectSetBuild(FC_FILE, FC_SCALABLE, nullptr);
    // Listing (not matching) keeps only fonts whose coverage contains the language; matching would
    // always hand back the closest font, covering or not.
    FcFontSet* fonts = FcFontList(nullptr, pattern, fields);
    bool found = false;
    for (int i = 0; fonts && !found && i < fonts->nfont; ++i) found = Usable(fonts->fonts[i]);
    if (fonts) FcFontSetDestroy(fonts);
    FcObjectSetDestroy(fields);
    FcPatternDestroy(pattern);
    return found;
}
}  // namespace

bool FontProbe::CoversLanguage(std::string_view languageTag) {
    if (const auto* replaced = World::Find<FontProbeOverride>(); replaced && replaced->probe)
        return replaced->probe(languageTag);
    if (languageTag.empty() || !FcInit()) return false;
    return InstalledFontCovers(std::string(languageTag));
}

void FontProbe::SetOverride(std::function<bool(std::string_view)> probe) {
    if (!probe) {
        if (World* world = World::Current()) world->Remove<FontProbeOverride>();
        return;
    }
    World::Running().Need<FontProbeOverride>().probe = std::move(probe);
}

}  // namespace Engine
