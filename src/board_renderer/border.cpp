/*
 * Builds the triangles between the board's outline and the edges of the visible area. Both
 * builders take the outer edges from `edges` and turn points in corner coordinates into vertices
 * with `corner`. The ordinary border is a fixed list in one setting; the other reads a table,
 * where `resolve` puts this window's numbers in place of named edges.
 */
#include "board_renderer/border.hpp"

#include "env_rendering/palette.hpp"
#include "env_rendering/reunion.hpp"

namespace quillmoor::board_renderer {

namespace {

using env_rendering::TexturedVertex;

// The outer edges in corner coordinates (the board's lower-left corner is (0, 0)).
struct Edges {
    float l, r, b, t;
};

// A negative offset puts an edge outside the board: width 10 with a `woff` of -3 gives l = -3 and
// r = 13.
Edges edges(const game::Level& level, const Fit& fit) {
    float w = static_cast<float>(level.width);
    float h = static_cast<float>(level.height);
    return {fit.woff, w - fit.woff, fit.hoff - 0.5f, h - fit.top_hoff + 0.5f};
}

// The position is shifted half a unit, so corner (0, 0) lands at (-0.5, -0.5), while the pattern
// keeps the unshifted u and v.
TexturedVertex corner(float u, float v, env_rendering::Setting setting) {
    auto colors = env_rendering::border_colors(setting);
    return {{{u - 0.5f, v - 0.5f, 0.0f}, {0.0f, 0.0f, 1.0f}, colors[0]},
            colors[1],
            {u, v},
            env_rendering::pattern_for_setting(setting)};
}

float resolve(env_rendering::reunion::Coord c, const Edges& e) {
    using env_rendering::reunion::Edge;
    switch (c.edge) {
        case Edge::L:
            return e.l;
        case Edge::R:
            return e.r;
        case Edge::B:
            return e.b;
        case Edge::T:
            return e.t;
        case Edge::None:
            break;
    }
    return c.value;
}

}  // namespace

std::array<TexturedVertex, 24> textured_vertices(const game::Level& level, const Fit& fit) {
    auto [l, r, b, t] = edges(level, fit);
    float w = static_cast<float>(level.width);
    float h = static_cast<float>(level.height);
    // Each side is a quad split in two, wound counter-clockwise while the outer edges lie outside
    // the board.
    const float corners[24][2] = {
        {l, t}, {0, 0}, {0, h}, {r, t}, {l, t}, {0, h}, {r, t}, {0, h}, {w, h}, {r, b}, {r, t}, {w, h},
        {r, b}, {w, h}, {w, 0}, {l, b}, {r, b}, {w, 0}, {l, b}, {w, 0}, {0, 0}, {l, t}, {l, b}, {0, 0},
    };
    std::array<TexturedVertex, 24> out;
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = corner(corners[i][0], corners[i][1], level.setting);
    return out;
}

std::array<TexturedVertex, 54> reunion_textured_vertices(const game::Level& level, const Fit& fit) {
    Edges e = edges(level, fit);
    std::array<TexturedVertex, 54> out;
    std::size_t i = 0;
    // `i` has no bound of its own: the table must hold 18 triangles to fill the 54 places exactly.
    for (const auto& triangle : env_rendering::reunion::BORDER) {
        for (const auto& c : triangle.corners) out[i++] = corner(resolve(c.u, e), resolve(c.v, e), triangle.setting);
    }
    return out;
}

}  // namespace quillmoor::board_renderer
