#pragma once
// One ground tile of the overworld map: a flat cell patterned like the floor of its
// setting, in the setting's colours or, on water, in the water's.
#include <array>

#include "env_rendering/setting.hpp"
#include "env_rendering/vertex.hpp"
#include "util/vec2.hpp"

namespace quillmoor::env_rendering {

// The corners of `cell`, counter-clockwise from the lower left, at z = 0 facing up. The
// pattern coordinates are twice the map coordinates, so the pattern runs on across tiles.
std::array<TexturedVertex, 4> overworld_tile(Setting setting, util::Vec2 cell, bool is_water);

}  // namespace quillmoor::env_rendering
