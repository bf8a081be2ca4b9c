/*
 * Picks the prop builder for a wall's setting and derives from the cell the generator that the
 * builders draw their shapes from.
 */
#include "env_rendering/wall_props.hpp"

#include <cstdint>

namespace quillmoor::env_rendering {

void draw_wall(Setting setting, util::Vec2 wall, std::vector<Vertex>& vertices,
               std::vector<TexturedVertex>& textured_vertices) {
    // There is no default case: a new setting needs its own case here, or its walls add no
    // vertices.
    switch (setting) {
        case Setting::Desert:
            draw_rock(wall, vertices);
            break;
        case Setting::Forest:
            draw_stump(wall, vertices, textured_vertices);
            break;
        case Setting::Marsh:
            draw_reeds(wall, vertices);
            break;
        case Setting::Nuclear:
            draw_barrel(wall, vertices);
            break;
        case Setting::Concrete:
            draw_tire(wall, vertices, textured_vertices);
            break;
    }
}

util::Xorshift cell_rand(util::Vec2 cell) {
    auto x1 = static_cast<std::int64_t>(util::Vec2::wrap(cell.x + 1));
    auto y1 = static_cast<std::int64_t>(util::Vec2::wrap(cell.y + 1));
    // Different cells can share a seed: (3, 1) gives 8 + 6 and (0, 3) gives 2 + 12, both 14.
    return util::Xorshift{static_cast<std::uint64_t>(2 * x1 + 3 * y1)};
}

}  // namespace quillmoor::env_rendering
