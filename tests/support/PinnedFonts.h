#pragma once
// PinnedFonts: while alive, fontconfig sees only the fonts of the folder holding DejaVu Sans (the one
// font package the game depends on), whatever else the machine has installed; then the system's
// configuration is back. So a test can name the languages those fonts do not cover.
#include <string>

#include "support/TempDir.h"

struct _FcConfig;

class PinnedFonts {
public:
    PinnedFonts();
    ~PinnedFonts();
    PinnedFonts(const PinnedFonts&) = delete;
    PinnedFonts& operator=(const PinnedFonts&) = delete;
    // False when DejaVu Sans is not installed (nothing was pinned).
    bool Active() const { return previous_ != nullptr; }

private:
    TempDir temp_;
    _FcConfig* previous_ = nullptr;
};
