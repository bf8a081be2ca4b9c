/*
 * Turns a level into triangles, split into a static part (floor, walls, goal hole) that depends on
 * the level alone and a dynamic part (eggs, buttons, gate) that also depends on the running
 * animation. Both entry points empty lists kept for the whole run and let the drawing functions
 * append to them, so the next call overwrites what the last one built. The level recognised by its
 * title takes its floor and walls from fixed tables instead of the level's own cells.
 */
#include "env_rendering/board_geometry.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/geometric.hpp>

#include "env_rendering/egg_mesh.hpp"
#include "env_rendering/palette.hpp"
#include "env_rendering/pressing.hpp"
#include "env_rendering/primitives.hpp"
#include "env_rendering/reunion.hpp"
#include "env_rendering/wall_props.hpp"

namespace quillmoor::env_rendering {

namespace {

// Made on first use and shared by all later calls, so two threads must not build geometry at once.
std::vector<Vertex>& static_lit_list() {
    static std::vector<Vertex> list;
    return list;
}
std::vector<TexturedVertex>& static_textured_list() {
    static std::vector<TexturedVertex> list;
    return list;
}
std::vector<Vertex>& dynamic_list() {
    static std::vector<Vertex> list;
    return list;
}

// Each bit halves every channel, rounding down: 200 shifted by 2 gives 50.
util::Rgb shifted(util::Rgb c, int bits) {
    return {static_cast<std::uint8_t>(c[0] >> bits), static_cast<std::uint8_t>(c[1] >> bits),
            static_cast<std::uint8_t>(c[2] >> bits)};
}

// One ring of the goal hole. `slope` is the outward part of the normal against an upward part of
// 1, so a negative value tips the normal towards the hole's axis: -3 gives about 0.95 inward and
// 0.32 up.
struct HoleLayer {
    float radius;
    float z;
    float slope;
    int darken_bits;
};
// Ordered from the cell's edge to the bottom, because `draw_goal` joins each layer to the next.
// The first two are level with the floor; the last has radius 0 and closes the hole in a point.
constexpr std::array<HoleLayer, 5> HOLE_LAYERS = {{
    {1.0f, 0.0f, 0.0f, 0},
    {0.45f, 0.0f, 0.0f, 0},
    {0.4f, -0.5f, -3.0f, 1},
    {0.2f, -3.0f, -5.0f, 2},
    {0.0f, -5.0f, -10.0f, 3},
}};
constexpr std::size_t HOLE_SAMPLES = 32;

constexpr std::size_t BUTTON_SAMPLES = 24;
constexpr float BUTTON_RADIUS = 0.3f;
constexpr float BUTTON_HEIGHT = 0.2f;
constexpr float PRESSED_HEIGHT = 0.001f;

constexpr std::size_t GATE_BLADES = 8;
constexpr float GATE_RADIUS = 0.6f;

}  // namespace

// The title is the only key, so renaming the level changes how it is drawn.
bool is_reunion(const game::Level& level) { return level.title() == reunion::NAME; }

util::Rgb color(const game::Level& level, util::Vec2 loc) {
    if (level.is_water(loc)) return checker(WATER_COLORS, loc);
    return checker(palette_for_setting(level.setting), loc);
}

StaticLists static_vertices(const game::Level& level) {
    auto& lit = static_lit_list();
    auto& textured = static_textured_list();
    // The functions below only append, so triangles left from the previous level would be drawn
    // again.
    util::fast_clear(lit);
    util::fast_clear(textured);
    draw_floor(level, lit);
    draw_walls(level, lit, textured);
    draw_goal(level, lit);
    return {lit, textured};
}

std::vector<Vertex>& dynamic_vertices(const game::Level& level, const snake_rendering::Animation& animation) {
    auto& list = dynamic_list();
    util::fast_clear(list);
    draw_eggs::draw(level, list, animation);
    draw_buttons(level, list, animation);
    draw_gate(level, list, animation);
    return list;
}

void draw_floor(const game::Level& level, std::vector<Vertex>& vertices) {
    if (is_reunion(level)) {
        draw_reunion_floor(level, vertices);
        return;
    }
    for (int y = 0; y < level.height; ++y) {
        for (int x = 0; x < level.width; ++x) {
            util::Vec2 cell{x, y};
            // `draw_goal` fills this cell with the hole and the flat ring around it; a floor
            // square would cover the opening.
            if (cell == level.goal) continue;
            draw_rect(vertices, cell, color(level, cell), 0.0f);
        }
    }
}

void draw_reunion_floor(const game::Level&, std::vector<Vertex>& vertices) {
    // An entry without a setting is water. The goal is not skipped here, so an entry on its cell
    // would cover the hole.
    for (const auto& entry : reunion::FLOOR) {
        ColorPair pair = entry.setting ? palette_for_setting(*entry.setting) : WATER_COLORS;
        draw_rect(vertices, entry.cell, checker(pair, entry.cell), 0.0f);
    }
}

void draw_walls(const game::Level& level, std::vector<Vertex>& vertices,
                std::vector<TexturedVertex>& textured_vertices) {
    if (is_reunion(level)) {
        draw_reunion_walls(level, vertices, textured_vertices);
        return;
    }
    for (util::Vec2 wall : level.walls) draw_wall(level.setting, wall, vertices, textured_vertices);
}

void draw_reunion_walls(const game::Level&, std::vector<Vertex>& vertices,
                        std::vector<TexturedVertex>& textured_vertices) {
    for (const auto& wall : reunion::WALLS) draw_wall(wall.setting, wall.cell, vertices, textured_vertices);
}

void draw_goal(const game::Level& level, std::vector<Vertex>& vertices) {
    util::Rgb c = is_reunion(level) ? checker(palette_for_setting(Setting::Nuclear), level.goal)
                                    : color(level, level.goal);
    glm::vec3 g = level.goal.as_vec3();
    auto point = [&](const HoleLayer& layer, float theta) -> Vertex {
        // Clamped separately, so the outer layer traces the cell's square edge.
        float dx = util::clamp(std::cos(theta) * layer.radius, -0.5f, 0.5f);
        // At 45 degrees the outer layer's 0.71 is cut to 0.5 on both axes, the cell's corner.
        // Layers of radius 0.45 and less are untouched.
        float dy = util::clamp(std::sin(theta) * layer.radius, -0.5f, 0.5f);
        glm::vec3 n = glm::normalize(glm::vec3{std::cos(theta) * layer.slope, std::sin(theta) * layer.slope, 1.0f});
        return {{g.x + dx, g.y + dy, layer.z}, n, shifted(c, layer.darken_bits)};
    };
    // Five layers give four bands of 32 quads, 768 vertices. In the last band the inner points
    // coincide, so every second triangle has no area.
    for (std::size_t k = 0; k + 1 < HOLE_LAYERS.size(); ++k) {
        const auto& outer = HOLE_LAYERS[k];
        const auto& inner = HOLE_LAYERS[k + 1];
        for (std::size_t i = 0; i < HOLE_SAMPLES; ++i) {
            float a = util::sample_tau(i, HOLE_SAMPLES);
            float b = util::sample_tau(i + 1, HOLE_SAMPLES);
            vertices.push_back(point(outer, a));
            vertices.push_back(point(outer, b));
            vertices.push_back(point(inner, b));
            vertices.push_back(point(outer, a));
            vertices.push_back(point(inner, b));
            vertices.push_back(point(inner, a));
        }
    }
}

void draw_eggs::draw(const game::Level& level, std::vector<Vertex>& vertices,
                     const snake_rendering::Animation& animation) {
    const auto* bump = animation.as<snake_rendering::anim::FalseMovement>();
    for (const auto& egg : level.eggs) {
        // While a false movement plays, an egg on a cell of that snake's route is left out.
        if (bump && std::find(bump->snake.route.begin(), bump->snake.route.end(), egg.cell) != bump->snake.route.end()) {
            continue;
        }
        util::Rgb c = egg.type == game::EggType::Grow ? GROW_EGG_COLOR : SHRINK_EGG_COLOR;
        glm::vec3 centre{static_cast<float>(egg.cell.x) - 0.4f, static_cast<float>(egg.cell.y), 0.4f};
        for (std::size_t r = 0; r < RIBS; ++r) {
            std::size_t n = (r + 1) % RIBS;
            // Two triangles per step along the rib pair.
            for (std::size_t k = 0; k < 2 * (POINTS - 1); ++k) {
                std::size_t j = k / 2;
                bool even_rib = r % 2 == 0;
                bool even_k = k % 2 == 0;
                // For j = 0 an even rib gives r0 r1 n1 and n1 r1 n2, an odd one n0 r1 n1 and n1 r1
                // r2. While `RIBS` is even, the diagonals thus run from the even rib to the next
                // point of the odd one on both its sides, and the winding stays the same.
                if (even_rib && even_k) {
                    make_face(vertices, centre, r, j, r, j + 1, n, j + 1, c);
                } else if (even_rib) {
                    make_face(vertices, centre, n, j + 1, r, j + 1, n, j + 2, c);
                } else if (even_k) {
                    make_face(vertices, centre, n, j, r, j + 1, n, j + 1, c);
                } else {
                    make_face(vertices, centre, n, j + 1, r, j + 1, r, j + 2, c);
                }
            }
        }
    }
}

void draw_buttons(const game::Level& level, std::vector<Vertex>& vertices,
                  const snake_rendering::Animation& animation) {
    for (util::Vec2 button : level.buttons) draw_button(level, vertices, animation, button);
}

void draw_button(const game::Level& level, std::vector<Vertex>& vertices,
                 const snake_rendering::Animation& animation, util::Vec2 button) {
    // The button has two heights and jumps at the halfway point, while the gate follows the same
    // value smoothly.
    bool pressed = pressing(button, level, animation) > 0.5f;
    float top = pressed ? PRESSED_HEIGHT : BUTTON_HEIGHT;
    glm::vec3 centre{static_cast<float>(button.x), static_cast<float>(button.y), top};
    const glm::vec3 up{0.0f, 0.0f, 1.0f};
    auto rim = [&](float theta, float z) {
        return glm::vec3{centre.x + BUTTON_RADIUS * std::cos(theta), centre.y + BUTTON_RADIUS * std::sin(theta), z};
    };
    auto side_normal = [](float theta) { return glm::vec3{std::cos(theta), std::sin(theta), 0.0f}; };
    for (std::size_t i = 0; i < BUTTON_SAMPLES; ++i) {
        float a = util::sample_tau(i, BUTTON_SAMPLES);
        float b = util::sample_tau(i + 1, BUTTON_SAMPLES);
        vertices.push_back({centre, up, BUTTON_COLOR});
        vertices.push_back({rim(a, top), up, BUTTON_COLOR});
        vertices.push_back({rim(b, top), up, BUTTON_COLOR});
        // A pressed button is only 0.001 high, so its side is dropped: 72 vertices instead of 216.
        if (pressed) continue;
        // The rim points are repeated with outward normals, so the edge between top and side is
        // shaded sharply.
        vertices.push_back({rim(a, top), side_normal(a), BUTTON_COLOR});
        vertices.push_back({rim(a, 0.0f), side_normal(a), BUTTON_COLOR});
        vertices.push_back({rim(b, top), side_normal(b), BUTTON_COLOR});
        vertices.push_back({rim(b, top), side_normal(b), BUTTON_COLOR});
        vertices.push_back({rim(a, 0.0f), side_normal(a), BUTTON_COLOR});
        vertices.push_back({rim(b, 0.0f), side_normal(b), BUTTON_COLOR});
    }
}

void draw_gate(const game::Level& level, std::vector<Vertex>& vertices, const snake_rendering::Animation& animation) {
    // Without buttons there is no gate, and `front` below needs at least one.
    if (level.buttons.empty()) return;
    float p = pressing(level.buttons.front(), level, animation);
    for (std::size_t i = 1; i < level.buttons.size(); ++i) {
        // The least pressed button decides, so one free button keeps the gate shut however far the
        // others are down.
        p = std::min(p, pressing(level.buttons[i], level, animation));
    }
    // At 0 the blades meet in the centre; at 0.5 their inner corners are at 0.3. At 1 they would
    // be at 0.6, with the blades clear of the 0.45 hole, so nothing is drawn.
    if (!(p < 1.0f)) return;
    glm::vec3 g = level.goal.as_vec3();
    const glm::vec3 up{0.0f, 0.0f, 1.0f};
    auto at = [&](float radius, float theta, float z) {
        return glm::vec3{g.x + radius * std::cos(theta), g.y + radius * std::sin(theta), z};
    };
    for (std::size_t i = 0; i < GATE_BLADES; ++i) {
        float a = util::sample_tau(i, GATE_BLADES);
        // The extra 0.1 radians carries this corner past the start of the next blade. It lies at
        // -0.05 and that start at -0.15, so the blades overlap without cutting each other there,
        // and all of them stay below the floor.
        float b = util::sample_tau(i + 1, GATE_BLADES) + 0.1f;
        float c = util::sample_tau(i + 2, GATE_BLADES);
        vertices.push_back({at(GATE_RADIUS * p, c, -0.1f), up, BUTTON_COLOR});
        vertices.push_back({at(GATE_RADIUS * (1.0f + p), a, -0.15f), up, BUTTON_COLOR});
        vertices.push_back({at(GATE_RADIUS * (1.0f + p), b, -0.05f), up, BUTTON_COLOR});
    }
}

}  // namespace quillmoor::env_rendering
