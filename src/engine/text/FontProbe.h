#pragma once
// FontProbe: whether the system can build a font from any of a list of family names (through
// fontconfig). Tests and the driver may replace the answer with SetOverride.
#include <functional>
#include <string>
#include <vector>

namespace Engine {

class FontProbe {
public:
    // True when fontconfig knows at least one installed font of the named families.
    static bool AnyAvailable(const std::vector<std::string>& families);
    static void SetOverride(std::function<bool(const std::vector<std::string>&)> probe);
    static void ClearOverride() { SetOverride(nullptr); }
};

}  // namespace Engine
