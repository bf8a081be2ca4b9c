#pragma once
// The prop that stands on a wall cell, one per setting: a rock in the desert, a tree
// stump in the forest, a clump of reeds in the marsh, a half-buried barrel in the
// nuclear wasteland, a stack of tyres on concrete.
//
// Each prop is random but repeatable: its numbers come from a generator seeded by the
// cell alone, so a cell looks the same on every run, on the board and on the map. The
// order of the draws inside each builder is what makes it repeatable; keep it.
// Props stand around (x, y, 0) of their cell; plain parts go to `vertices`, patterned
// parts (stump, tyre) to `textured_vertices`.
#include <vector>

#include <glm/vec2.hpp>

#include "env_rendering/setting.hpp"
#include "env_rendering/vertex.hpp"
#include "util/vec2.hpp"
#include "util/xorshift.hpp"

namespace quillmoor::env_rendering {

// Builds the prop of `setting` on `wall`.
void draw_wall(Setting setting, util::Vec2 wall, std::vector<Vertex>& vertices,
               std::vector<TexturedVertex>& textured_vertices);

// The generator of a cell: seeded with 2 (x + 1) + 3 (y + 1), the sums taken in 8 bits.
util::Xorshift cell_rand(util::Vec2 cell);

void draw_rock(util::Vec2 wall, std::vector<Vertex>& vertices);
void draw_stump(util::Vec2 wall, std::vector<Vertex>& vertices, std::vector<TexturedVertex>& textured_vertices);
void draw_reeds(util::Vec2 wall, std::vector<Vertex>& vertices);
void draw_barrel(util::Vec2 wall, std::vector<Vertex>& vertices);
void draw_tire(util::Vec2 wall, std::vector<Vertex>& vertices, std::vector<TexturedVertex>& textured_vertices);

// One reed of a clump: its offset from the cell centre and whether it carries a cattail.
struct ReedLocation {
    glm::vec2 offset;
    bool cattail;
    friend bool operator==(const ReedLocation&, const ReedLocation&) = default;
};

// Places the reeds of a cell by rejection sampling, in acceptance order. Never empty.
std::vector<ReedLocation> reed_locations(util::Vec2 cell);

// The placement of a cell, computed once per run and shared by board and map walls.
const std::vector<ReedLocation>& reed_locations_memo(util::Vec2 cell);

// How many cells the reed cache holds (it only ever grows).
std::size_t reed_cache_size();

}  // namespace quillmoor::env_rendering
