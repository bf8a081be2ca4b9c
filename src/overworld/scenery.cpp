/*
 * Builds the vertices of everything on the map that does not move and uploads them. build_statics
 * collects them in two lists, one for each vertex type, and buffer_statics sends each list to its
 * own buffer and keeps a copy of the positions on the CPU. The ground tiles go in before the
 * walls, and each wall takes its setting from the ground cell beneath it. The smoke's tick is here
 * too, driven by the state of the final point.
 */
#include "overworld/scenery.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "env_rendering/overworld_tile.hpp"
#include "env_rendering/wall_props.hpp"
#include "overworld/overworld.hpp"
#include "overworld/progress.hpp"
#include "util/math.hpp"
#include "util/panic.hpp"

namespace quillmoor::overworld {

using env_rendering::Setting;
using env_rendering::TexturedVertex;
using env_rendering::Vertex;

namespace {

// Where in its cell the prop of each side stands.
constexpr std::array<glm::vec2, 4> QUARTER_OFFSETS = {{{-0.25f, -0.25f}, {0.25f, -0.25f}, {-0.25f, 0.25f}, {0.25f, 0.25f}}};

// The same point as Smoke::MOUTH; moving one without the other would let the smoke rise beside the
// stack.
constexpr glm::vec2 STACK_CENTER = {90.5f, 105.5f};
// Radii at heights 0, 1, 2 and 3: each tier narrows, the top one flares out a little.
constexpr std::array<float, 4> STACK_RADII = {0.9f, 0.8f, 0.7f, 0.75f};
// Taken off each outer radius to get the inner one, 0.9 to 0.81 at the foot, so it must stay below
// the smallest radius.
constexpr float STACK_WALL = 0.09f;
constexpr std::size_t STACK_SEGMENTS = 32;
constexpr util::Rgb STACK_OUTSIDE = {178, 178, 178};
constexpr util::Rgb STACK_INSIDE = {127, 127, 127};
constexpr util::Rgb STACK_RIM = {153, 153, 153};

glm::vec3 around_stack(float radius, float angle, float z) {
    return {STACK_CENTER.x + radius * std::cos(angle), STACK_CENTER.y + radius * std::sin(angle), z};
}

// The normal of the stack's wall, kept horizontal: the slight slope of the tiers is left out of
// the lighting.
glm::vec3 outward(float angle) { return {std::cos(angle), std::sin(angle), 0.0f}; }

// Calls `segment` with the first and the last angle of every segment around the stack.
template <typename F>
void around_segments(F segment) {
    for (std::size_t j = 0; j < STACK_SEGMENTS; ++j) {
        // The last segment, j = 31, ends at sample 0 instead of 32, so it meets the first one at
        // exactly the same angle and leaves no seam.
        segment(util::sample_tau(j, STACK_SEGMENTS), util::sample_tau((j + 1) % STACK_SEGMENTS, STACK_SEGMENTS));
    }
}

}  // namespace

void render_background(std::vector<TexturedVertex>& vertices, Vec2 cell, Setting setting,
                       const std::vector<Vec2>& water) {
    bool is_water = std::find(water.begin(), water.end(), cell) != water.end();
    std::array<TexturedVertex, 4> c = env_rendering::overworld_tile(setting, cell, is_water);
    // Two triangles sharing the diagonal from corner 0 to corner 2; the shared corners are
    // repeated.
    vertices.insert(vertices.end(), {c[0], c[1], c[2], c[0], c[2], c[3]});
}

void draw_wall_spot(WallSpot spot, Setting setting, std::vector<Vertex>& lit, std::vector<TexturedVertex>& textured) {
    Vec2 seed_cell(spot.cell.x + spot.side, spot.cell.y - spot.side);
    // Collected apart from the output, because the move below must touch this prop's vertices and
    // not those already in lit and textured.
    std::vector<Vertex> plain;
    std::vector<TexturedVertex> patterned;
    env_rendering::draw_wall(setting, seed_cell, plain, patterned);
    // The side is used as an index without a check, so it must be 0 to 3.
    glm::vec2 offset = QUARTER_OFFSETS[spot.side];
    // Takes the position relative to the seed cell, halves it and sets it down in the quarter. For
    // cell (99, 102) and side 3 the seed cell is (102, 99), so x = 102.4 becomes 0.4 * 0.5 + 99 +
    // 0.25 = 99.45. Normals need no change, since an even scale and a shift keep directions.
    auto move = [&](glm::vec3& p) {
        p.x = (p.x - static_cast<float>(seed_cell.x)) * 0.5f + static_cast<float>(spot.cell.x) + offset.x;
        p.y = (p.y - static_cast<float>(seed_cell.y)) * 0.5f + static_cast<float>(spot.cell.y) + offset.y;
        p.z = p.z * 0.5f;
    };
    for (Vertex& v : plain) move(v.position);
    for (TexturedVertex& v : patterned) move(v.vertex.position);
    lit.insert(lit.end(), plain.begin(), plain.end());
    textured.insert(textured.end(), patterned.begin(), patterned.end());
}

// Adds 1440 vertices: each of the 32 segments has 12 for each of the three tiers, 6 for the rim
// and 3 for the floor. Every triangle winds counter-clockwise seen from the side its normal points
// to. Keep that order when editing, because culling is on outside the shadow pass.
void draw_stack(std::vector<Vertex>& out) {
    const glm::vec3 up{0.0f, 0.0f, 1.0f};
    // Four radii bound three tiers: tier k runs from height k to k + 1, and its upper radius is
    // the next tier's lower one, so the tiers join without a gap.
    for (std::size_t k = 0; k + 1 < STACK_RADII.size(); ++k) {
        float big0 = STACK_RADII[k];
        float big1 = STACK_RADII[k + 1];
        float small0 = big0 - STACK_WALL;
        float small1 = big1 - STACK_WALL;
        float z0 = static_cast<float>(k);
        float z1 = z0 + 1.0f;
        around_segments([&](float a, float b) {
            auto outer = [&](float r, float angle, float z) {
                out.push_back({around_stack(r, angle, z), outward(angle), STACK_OUTSIDE});
            };
            outer(big1, a, z1);
            outer(big0, a, z0);
            outer(big0, b, z0);
            outer(big1, a, z1);
            outer(big0, b, z0);
            outer(big1, b, z1);
            auto inner = [&](float r, float angle, float z) {
                out.push_back({around_stack(r, angle, z), -outward(angle), STACK_INSIDE});
            };
            inner(small0, a, z0);
            inner(small1, a, z1);
            inner(small1, b, z1);
            inner(small0, a, z0);
            inner(small1, b, z1);
            inner(small0, b, z0);
        });
    }
    float top = STACK_RADII.back();
    // The rim lies between radii 0.66 and 0.75 at height 3, just where the inner and outer walls
    // end.
    float top_inner = top - STACK_WALL;
    float top_z = static_cast<float>(STACK_RADII.size() - 1);
    around_segments([&](float a, float b) {
        for (auto [r, angle] : {std::pair{top_inner, a}, {top, a}, {top, b}, {top_inner, a}, {top, b}, {top_inner, b}}) {
            out.push_back({around_stack(r, angle, top_z), up, STACK_RIM});
        }
    });
    // The floor inside the top tier, one tier down.
    float floor_radius = STACK_RADII[2] - STACK_WALL;
    // Height 2, where the inner wall's radius is 0.7 - 0.09 = 0.61. The radius index and this
    // height must name the same level, or the floor would leave a gap or poke through the wall.
    float floor_z = top_z - 1.0f;
    around_segments([&](float a, float b) {
        out.push_back({{STACK_CENTER.x, STACK_CENTER.y, floor_z}, up, STACK_INSIDE});
        out.push_back({around_stack(floor_radius, a, floor_z), up, STACK_INSIDE});
        out.push_back({around_stack(floor_radius, b, floor_z), up, STACK_INSIDE});
    });
}

Statics build_statics(const std::vector<LevelPoint>& levels, const shell::Catalogue& catalogue,
                      const std::vector<EnvCell>& env_cells, const std::vector<WallSpot>& walls,
                      const std::vector<Vec2>& water) {
    Statics out;
    for (const LevelPoint& point : levels) {
        render_background(out.textured, point.loc, level_named(catalogue, point.name).setting, water);
    }
    for (const EnvCell& env : env_cells) render_background(out.textured, env.cell, env.setting, water);
    for (const WallSpot& spot : walls) {
        // The first ground cell at the spot's position decides the setting.
        auto ground = std::find_if(env_cells.begin(), env_cells.end(),
                                   [&](const EnvCell& env) { return env.cell == spot.cell; });
        if (ground == env_cells.end()) util::panic("Wall without setting: " + spot.cell.debug());
        draw_wall_spot(spot, ground->setting, out.lit, out.textured);
    }
    draw_stack(out.lit);
    return out;
}

void Overworld::buffer_statics() {
    Statics statics = build_statics(levels, level_data, env_cells, walls, water);
    static_vertex_buffer.buffer_vertices(statics.lit);
    textured_vertex_buffer.buffer_vertices(statics.textured);
    // Emptied first so that another call replaces the corners instead of adding to them.
    kept.static_corners.clear();
    for (const auto& v : statics.lit) kept.static_corners.push_back(v.position);
    for (const auto& v : statics.textured) kept.static_corners.push_back(v.vertex.position);
    // Reset together with the corners, so that a flag set for earlier scenery does not carry over
    // to these.
    kept.statics_mapped = false;
}

// The state is read on every tick, so new puffs turn colourful as soon as the final point is
// finished, while those already in the air keep their colour.
void Overworld::tick_smoke() { smoke.tick(levels[FINAL_POINT].state == State::Finished); }

}  // namespace quillmoor::overworld
