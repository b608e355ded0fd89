/*
 * Finds the folder of DejaVu Sans through the system's fontconfig setup, then makes a
 * configuration listing that folder alone the current one. Any failure on the way leaves previous_
 * null and the system's configuration in place, and the destructor then has nothing to restore.
 */
#include "support/PinnedFonts.h"

#include <fontconfig/fontconfig.h>

#include "engine/io/Files.h"

namespace {
std::string DejaVuFolder() {
    std::string folder;
    FcPattern* query = FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans"));
    FcConfigSubstitute(nullptr, query, FcMatchPattern);
    FcDefaultSubstitute(query);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, query, &result)) {
        FcChar8* family = nullptr;
        FcChar8* file = nullptr;
        // Fontconfig answers with the nearest font when the wanted one is missing, so the family
        // name has to be compared before the file is used.
        if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
            std::string(reinterpret_cast<const char*>(family)) == "DejaVu Sans" &&
            FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
            folder = Engine::Files::DirectoryOf(reinterpret_cast<const char*>(file));
        // family and file point into match, so the folder had to be copied out before this.
        FcPatternDestroy(match);
    }
    FcPatternDestroy(query);
    return folder;
}
}  // namespace

PinnedFonts::PinnedFonts() {
    if (!FcInit()) return;
    std::string folder = DejaVuFolder();
    if (folder.empty()) return;
    std::string file = temp_.File("fonts.conf");
    if (!Engine::Files::WriteAtomically(file, "<?xml version=\"1.0\"?>\n<fontconfig><dir>" + folder +
                                                  "</dir><cachedir>" + temp_.File("cache") +
                                                  "</cachedir></fontconfig>\n"))
        return;
    FcConfig* pinned = FcConfigCreate();
    if (!FcConfigParseAndLoad(pinned, reinterpret_cast<const FcChar8*>(file.c_str()), FcTrue) ||
        !FcConfigBuildFonts(pinned)) {
        FcConfigDestroy(pinned);
        return;
    }
    previous_ = FcConfigReference(nullptr);  // the current configuration, kept alive for the restore
    FcConfigSetCurrent(pinned);
    FcConfigDestroy(pinned);  // the current-configuration slot holds its own reference
}

PinnedFonts::~PinnedFonts() {
    if (!previous_) return;
    // Fontconfig takes its own reference here; the next line drops the one the constructor took.
    FcConfigSetCurrent(previous_);
    FcConfigDestroy(previous_);
}
