#pragma once
// The map's ground cells, water cells and wall spots around the level points, drawn once
// at start-up (scenery.hpp).
#include <array>
#include <cstdint>

#include "env_rendering/setting.hpp"
#include "util/vec2.hpp"

namespace quillmoor::overworld {

// A cell of ground with no level point on it.
struct EnvCell {
    util::Vec2 cell;
    env_rendering::Setting setting;
    friend bool operator==(const EnvCell&, const EnvCell&) = default;
};

// A wall prop on one quarter of a ground cell. Side 0 to 3: lower left, lower right,
// upper left, upper right.
struct WallSpot {
    util::Vec2 cell;
    std::uint8_t side;
    friend bool operator==(const WallSpot&, const WallSpot&) = default;
};

extern const std::array<EnvCell, 65> ENV_CELLS;
extern const std::array<util::Vec2, 12> WATER_CELLS;
extern const std::array<WallSpot, 30> WALL_SPOTS;

}  // namespace quillmoor::overworld
