#pragma once
// The game's icon, drawn by code: a blue ball rolling into three pins on a dark rounded square with
// the lane's wood below. RGBA, rows from the top, `size` x `size` pixels; the build draws it for the
// page's manifest (192 and 512 pixels). Everything important stays inside the middle 80 %, so a
// launcher that crops the icon to a circle keeps it whole.

#include <cstdint>
#include <vector>

namespace Alleycraft {

/// The icon at `size` x `size` pixels (at least 16), 4 bytes a pixel, rows from the top.
std::vector<std::uint8_t> drawAppIcon(int size);

}  // namespace Alleycraft
