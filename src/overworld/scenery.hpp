#pragma once
// The map's static scenery, built once at start-up: a ground tile under every level point
// and ground cell, the wall props (each shrunk into one quarter of its cell) and the
// three-tier stack whose smoke rises over the map.
#include <cstdint>
#include <vector>

#include "env_rendering/setting.hpp"
#include "env_rendering/vertex.hpp"
#include "main/catalogue.hpp"
#include "overworld/map.hpp"
#include "overworld/scenery_tables.hpp"

namespace quillmoor::overworld {

struct Statics {
    std::vector<env_rendering::Vertex> lit;                // walls and the stack
    std::vector<env_rendering::TexturedVertex> textured;  // ground tiles, then textured props
};

// The two triangles of the ground tile of `cell`.
void render_background(std::vector<env_rendering::TexturedVertex>& vertices, Vec2 cell,
                       env_rendering::Setting setting, const std::vector<Vec2>& water);

// The prop of a wall spot. The prop is drawn as if on cell (x + side, y - side), which
// only gives each quarter its own random variation, then moved into its quarter at half size.
void draw_wall_spot(WallSpot spot, env_rendering::Setting setting, std::vector<env_rendering::Vertex>& lit,
                    std::vector<env_rendering::TexturedVertex>& textured);

// The stack around the corner (90.5, 105.5): three tapering hollow tiers, a rim on top and
// the floor inside the upper tier.
void draw_stack(std::vector<env_rendering::Vertex>& vertices);

// All of it: the tiles of the level points (in their boards' settings), of the ground
// cells, the walls and the stack. A wall on a cell that is no ground cell is fatal.
Statics build_statics(const std::vector<LevelPoint>& levels, const shell::Catalogue& catalogue,
                      const std::vector<EnvCell>& env_cells, const std::vector<WallSpot>& walls,
                      const std::vector<Vec2>& water);

}  // namespace quillmoor::overworld
