#pragma once
// The floor colours of the settings and the fixed colours of the board's pieces.
#include <array>

#include "env_rendering/pattern.hpp"
#include "env_rendering/setting.hpp"
#include "util/math.hpp"
#include "util/vec2.hpp"

namespace quillmoor::env_rendering {

// A checkerboard pair: entry 0 for cells whose x + y is even, entry 1 for odd ones.
using ColorPair = std::array<util::Rgb, 2>;

inline constexpr ColorPair WATER_COLORS = {{{13, 44, 151}, {12, 36, 138}}};
inline constexpr util::Rgb GROW_EGG_COLOR = {214, 214, 214};
inline constexpr util::Rgb SHRINK_EGG_COLOR = {56, 56, 56};
inline constexpr util::Rgb BUTTON_COLOR = {208, 22, 22};

// The floor pair of a setting.
ColorPair palette_for_setting(Setting setting);

// The pattern of a setting's border.
Pattern pattern_for_setting(Setting setting);

// The border pair of a setting: the floor pair with every channel halved.
ColorPair border_colors(Setting setting);

// The checkerboard entry of `pair` for `cell`.
util::Rgb checker(const ColorPair& pair, util::Vec2 cell);

}  // namespace quillmoor::env_rendering
