#pragma once
// AppIcon: the game's desktop icon, a knife falling onto a tower of stacked discs on a rounded tile.
// One design, written twice from the same list of primitives: PNGs at the sizes desktops ask for
// (icons/torvi-48.png, -128, -256) and a scalable SVG (icons/torvi.svg) whose shapes are the same
// numbers as text. The install copies them into the hicolor icon theme.
#include <string>
#include <vector>

#include "AssetWriter.h"
#include "Picture.h"

namespace TorviAssets {

inline constexpr int kIconSizes[] = {48, 128, 256};
constexpr float kIconDesignSize = 256.0f;  // view units of the design

Picture PaintAppIcon(int size);
std::string AppIconSvg();
// Writes every size and the SVG under icons/; false when a picture could not be encoded (a file that
// could not be written is one of the writer's errors).
bool WriteAppIcons(AssetWriter& writer);

}  // namespace TorviAssets
