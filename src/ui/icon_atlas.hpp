#pragma once
// The layout of the icon atlas: one 2048-pixel square texture cut into 256-pixel cells,
// eight to a row, icon i in the top-left corner of cell i. Texture coordinates have
// (0, 0) at the top-left texel of the atlas.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "ui/icon.hpp"

namespace quillmoor::ui {

inline constexpr std::uint32_t ATLAS_SIDE = 2048;
inline constexpr std::uint32_t ATLAS_CELL = 256;
inline constexpr std::uint32_t ATLAS_COLUMNS = 8;

// The embedded image of an icon, e.g. "icons/00_undo.png".
std::string_view icon_path(Icon icon);

// The atlas pixel where the icon's top-left corner sits.
std::array<std::uint32_t, 2> icon_origin(Icon icon);

// (left, top, right, bottom) of an icon of the given image size, in texture coordinates.
std::array<float, 4> icon_uv(Icon icon, std::uint32_t width, std::uint32_t height);

// Multiplies the colour of every RGBA pixel by its alpha, as the atlas stores them.
void premultiply(std::span<std::uint8_t> rgba);

}  // namespace quillmoor::ui
