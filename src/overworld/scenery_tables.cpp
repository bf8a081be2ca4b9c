#include "overworld/scenery_tables.hpp"

namespace quillmoor::overworld {

using env_rendering::Setting;

// The ground around the level points, in drawing order: the plain south-east corner, the
// marsh and nuclear land to the west, then the rim of the map from (89, 99) round to
// (89, 105). None of these cells holds a level point.
const std::array<EnvCell, 65> ENV_CELLS = {{
    {{99, 102}, Setting::Desert}, {{98, 100}, Setting::Desert}, {{97, 100}, Setting::Desert}, {{92, 100}, Setting::Marsh},
    {{93, 103}, Setting::Marsh}, {{94, 102}, Setting::Marsh}, {{91, 104}, Setting::Marsh}, {{96, 104}, Setting::Concrete},
    {{93, 105}, Setting::Concrete}, {{97, 105}, Setting::Forest}, {{99, 107}, Setting::Forest}, {{95, 107}, Setting::Forest},
    {{98, 109}, Setting::Forest}, {{99, 109}, Setting::Forest}, {{90, 107}, Setting::Nuclear}, {{91, 107}, Setting::Nuclear},
    {{90, 109}, Setting::Nuclear}, {{93, 109}, Setting::Nuclear}, {{91, 105}, Setting::Nuclear}, {{91, 106}, Setting::Nuclear},
    {{90, 105}, Setting::Nuclear}, {{90, 106}, Setting::Nuclear}, {{89, 104}, Setting::Marsh}, {{89, 103}, Setting::Marsh},
    {{89, 102}, Setting::Marsh}, {{89, 101}, Setting::Marsh}, {{89, 100}, Setting::Marsh}, {{89, 99}, Setting::Marsh},
    {{90, 99}, Setting::Marsh}, {{91, 99}, Setting::Marsh}, {{92, 99}, Setting::Desert}, {{93, 99}, Setting::Desert},
    {{94, 99}, Setting::Desert}, {{95, 99}, Setting::Desert}, {{96, 99}, Setting::Desert}, {{97, 99}, Setting::Desert},
    {{98, 99}, Setting::Desert}, {{100, 99}, Setting::Desert}, {{100, 100}, Setting::Desert}, {{100, 101}, Setting::Desert},
    {{100, 102}, Setting::Desert}, {{100, 103}, Setting::Desert}, {{100, 104}, Setting::Desert}, {{100, 105}, Setting::Desert},
    {{100, 106}, Setting::Desert}, {{100, 107}, Setting::Desert}, {{100, 108}, Setting::Forest}, {{100, 109}, Setting::Forest},
    {{100, 110}, Setting::Forest}, {{99, 110}, Setting::Forest}, {{98, 110}, Setting::Forest}, {{97, 110}, Setting::Forest},
    {{96, 110}, Setting::Forest}, {{95, 110}, Setting::Nuclear}, {{94, 110}, Setting::Nuclear}, {{93, 110}, Setting::Nuclear},
    {{92, 110}, Setting::Nuclear}, {{91, 110}, Setting::Nuclear}, {{90, 110}, Setting::Nuclear}, {{89, 110}, Setting::Nuclear},
    {{89, 109}, Setting::Nuclear}, {{89, 108}, Setting::Nuclear}, {{89, 107}, Setting::Nuclear}, {{89, 106}, Setting::Nuclear},
    {{89, 105}, Setting::Nuclear},
}};

// Drawn as water whether a level point or a ground cell stands on them.
const std::array<util::Vec2, 12> WATER_CELLS = {{
    {89, 99}, {89, 100}, {89, 101}, {89, 102}, {90, 102}, {91, 103},
    {91, 102}, {91, 101}, {92, 102}, {92, 101}, {92, 100}, {89, 104},
}};

// Every wall stands on a ground cell, whose setting picks its prop.
const std::array<WallSpot, 30> WALL_SPOTS = {{
    {{99, 102}, 0}, {{99, 102}, 3}, {{98, 100}, 1}, {{97, 100}, 2}, {{96, 104}, 0},
    {{96, 104}, 3}, {{93, 105}, 1}, {{92, 100}, 0}, {{92, 100}, 2}, {{92, 100}, 3},
    {{89, 104}, 1}, {{97, 105}, 2}, {{97, 105}, 3}, {{95, 107}, 3}, {{99, 109}, 3},
    {{99, 110}, 0}, {{99, 110}, 1}, {{99, 110}, 2}, {{99, 110}, 3}, {{100, 110}, 0},
    {{100, 110}, 1}, {{100, 110}, 2}, {{100, 110}, 3}, {{100, 109}, 2}, {{100, 109}, 3},
    {{91, 107}, 3}, {{89, 105}, 1}, {{89, 105}, 3}, {{93, 109}, 0}, {{90, 109}, 3},
}};

}  // namespace quillmoor::overworld
